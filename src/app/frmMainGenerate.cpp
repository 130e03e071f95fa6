// The main window's ways of making a roster: Generate Unit, Generate from Seed and Generate to Budget.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QToolTip>

#include "app/RosterView.h"
#include "app/UiServices.h"
#include "app/Widgets.h"
#include "app/WindowSettings.h"
#include "app/frmBudget.h"
#include "app/frmBudgetProgress.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"
#include "budget/Budget.h"
#include "dice/Dice.h"
#include "generate/Generator.h"
#include "reroll/RerollText.h"

namespace ostravane {

void frmMain::cmdGenerate_Click() { GenerateWithSeed(Dice::FreshSeed()); }

void frmMain::mnuGenerateSeed_Click() {
    if (!cmdGenerate->isEnabled()) return;
    // A year that is not one is said before the seed is asked for.
    if (!CurrentSelections()) return;
    const std::optional<QString> answer = ui_.inputText(
        this, kTitle,
        QStringLiteral("Seed of the roster to generate (a whole number from 0 to %1):").arg(kMaxSeed),
        QString());
    if (!answer) return;
    const std::optional<std::uint64_t> seed = ParseSeed(answer->toStdString());
    if (!seed) {
        ui_.message(this, kTitle,
                    QStringLiteral("\"%1\" is not a seed. A seed is a whole number from 0 to %2.")
                        .arg(answer->trimmed(), QString::number(kMaxSeed)),
                    UiServices::Icon::Warning);
        return;
    }
    GenerateWithSeed(*seed);
}

void frmMain::GenerateWithSeed(std::uint64_t seed) {
    if (!database_) return;
    const std::optional<Selections> selections = CurrentSelections();
    if (!selections) return;
    const std::optional<std::shared_ptr<const OwnedShelf>> owned = OwnedShelfToDraw();
    if (!owned) return;
    statusLabel->setText(kPleaseWait);
    // Paint the status text before the work starts; user input waits until the roster is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const Roster roster = GenerateRoster(database_, *selections, seed, *owned);
    ShowGeneratedRoster(roster, SeedAndValuesLine(roster));
    statusLabel->clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::ShowGeneratedRoster(const Roster& roster, const std::string& seedLine) {
    history_.Start(ShownRoster{roster.lines, roster, seedLine});
    ShowShownRoster();
}

void frmMain::UpdateExportCommands() {
    if (mnuExport == nullptr) return;
    mnuExport->setEnabled(history_.Shown().roster.has_value() && rosterList->count() > 0);
    mnuExportCsv->setEnabled(mnuExport->isEnabled());
    // The button's own state: while the window is disabled (a load in progress) the button reads as disabled
    // with it, and the command would stay so after the load.
    mnuBudget->setEnabled(cmdGenerate->isEnabledTo(this));
}

void frmMain::mnuBudget_Click() {
    if (!database_ || !cmdGenerate->isEnabled()) return;
    const std::optional<Selections> checked = CurrentSelections();
    if (!checked) return;
    const Selections selections = *checked;
    const std::optional<std::shared_ptr<const OwnedShelf>> owned = OwnedShelfToDraw();
    if (!owned) return;
    frmBudget dialog(settings::StoredBudget(frmBudget::kLargest).value_or(Budget{}), this);
    if (ui_.runDialog(dialog) != QDialog::Accepted) return;
    const Budget budget = dialog.budget();
    if (const std::optional<std::string> problem = CheckBudget(budget)) {
        ui_.message(this, kTitle, QString::fromStdString(*problem), UiServices::Icon::Warning);
        return;
    }
    settings::StoreBudget(budget);
    // The search ends in a new seed line or in a message over the window: the seed line's tooltip goes now.
    QToolTip::hideText();

    statusLabel->setText(kPleaseWait);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    BudgetResult result;
    {
        frmBudgetProgress progress(this, kBudgetMaxTries);
        const std::uint64_t start = Dice::FreshSeed();
        // Off the window's thread, reading the tables only: the window stays blocked by the progress window
        // until the search is over, so nothing changes them meanwhile.
        const SharedDatabase database = database_;
        result = progress.Run([&](const BudgetProgress& report) {
            return GenerateToBudget(database, selections, start, budget, kBudgetMaxTries, report, *owned);
        });
    }
    statusLabel->clear();
    const QString measure = QString::fromUtf8(MeasureName(budget.measure).data(),
                                              static_cast<int>(MeasureName(budget.measure).size()));
    // Cancelled: the roster shown before stays, with its seed.
    if (result.stopped) return;
    if (!result.found) {
        ui_.message(
            this, kTitle,
            QStringLiteral("None of %1 rosters had a total %2 from %3 to %4.\nThe closest "
                           "total was %5, with seed %6.")
                .arg(result.tries)
                .arg(measure)
                .arg(TotalText(budget.minimum), TotalText(budget.maximum), TotalText(result.closestTotal))
                .arg(result.closestSeed),
            UiServices::Icon::Information);
        return;
    }
    ShowGeneratedRoster(result.roster, QStringLiteral("Seed %1: total %2 %3, found after %4 rosters")
                                           .arg(result.roster.rules.seed)
                                           .arg(measure)
                                           .arg(TotalText(TotalOf(result.roster, budget.measure)))
                                           .arg(result.tries)
                                           .toStdString());
}

}  // namespace ostravane
