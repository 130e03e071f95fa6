// The main window's export to MegaMek, generation to a combat-value budget, and what it remembers between
// runs. Kept apart from frmMain.cpp, which holds the window's original commands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include "app/UiServices.h"
#include "app/Widgets.h"
#include "app/WindowSettings.h"
#include "app/frmBudget.h"
#include "app/frmMain.h"
#include "budget/Budget.h"
#include "export/UnitList.h"
#include "generate/Dice.h"
#include "generate/Generator.h"

namespace ostravane {

namespace {

// The title of every message box these commands show.
const QString kTitle = QStringLiteral("Ostravane");
const QString kPleaseWait = QStringLiteral("Please wait, processing...");
const QString kUnitListFilter = QStringLiteral("MegaMek unit list (*.mul);;All Files (*)");

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Combat values go through FormatTotal, so the budget dialog's bounds and the totals found are
// written the same way.
QString Number(double value) { return Text(FormatTotal(value)); }

}  // namespace

// Export, Generate to Budget and Recent Rosters are added to File. The recent menu is filled and
// both commands are enabled or disabled here, so they start in the right state.
void frmMain::BuildExportMenus(QMenu* file) {
    mnuExport = file->addAction(QStringLiteral("&Export\u2026"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    connect(mnuExport, &QAction::triggered, this, &frmMain::mnuExport_Click);
    mnuBudget = file->addAction(QStringLiteral("Generate to &Budget\u2026"));
    mnuBudget->setObjectName(QStringLiteral("mnuBudget"));
    connect(mnuBudget, &QAction::triggered, this, &frmMain::mnuBudget_Click);
    mnuRecent = file->addMenu(QStringLiteral("Recent &Rosters"));
    Name(*mnuRecent, QStringLiteral("mnuRecent"), QStringLiteral("Recent Rosters"));
    UpdateRecentMenu();
    UpdateExportCommands();
}

// Does nothing until BuildExportMenus has made the actions, so it can be called at any point of
// start-up.
void frmMain::UpdateExportCommands() {
    if (mnuExport == nullptr) return;
    // Export needs the roster last generated and a list that is not empty. Clearing the list
    // disables Export even though lastRoster_ is kept.
    mnuExport->setEnabled(lastRoster_.has_value() && List1->count() > 0);
    mnuBudget->setEnabled(cmdGenerate->isEnabled());
}

// Appends to List1 rather than replacing its lines, so a caller that wants only this roster clears
// the list first, as mnuBudget_Click does. The copy kept in lastRoster_ is what Export writes.
void frmMain::ShowGeneratedRoster(const Roster& roster) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(roster.lines.size()));
    for (const std::string& line : roster.lines) lines.append(Text(line));
    List1->addItems(lines);
    cmdPrint->setEnabled(true);
    lastRoster_ = roster;
    UpdateExportCommands();
}

void frmMain::mnuExport_Click() {
    if (!lastRoster_) return;
    const QString name = Text(UnitListFileName(*lastRoster_));
    // The dialog opens on the suggested name inside the folder of the last export, or on the bare
    // name when no folder is stored.
    const QString folder = settings::StoredFolder("export");
    const QString chosen =
        ui_.saveFileName(this, folder.isEmpty() ? name : QDir(folder).filePath(name), kUnitListFilter);
    if (chosen.isEmpty()) return;

    // The fact table that names the units the MegaMek way sits beside the shipped databases this run loaded.
    UnitListExport exported;
    // With shipped databases, the units are named from their fact table. Without them, the list is
    // written with an empty table, and that warning is put before all others.
    if (folders_.shipped) {
        exported = ExportUnitList(*lastRoster_, *folders_.shipped);
    } else {
        exported = WriteUnitList(*lastRoster_, {});
        exported.warnings.insert(
            exported.warnings.begin(),
            "No shipped databases were found, so there is no fact table of MegaMek names.");
    }
    // The chosen name is converted with the file system's encoding. When writing fails, the export
    // folder is not remembered.
    if (const std::optional<std::string> error =
            WriteUnitListFile(QFile::encodeName(chosen).toStdString(), exported.xml)) {
        ui_.message(this, kTitle, QStringLiteral("The unit list could not be exported.\n") + Text(*error),
                    UiServices::Icon::Warning);
        return;
    }
    settings::StoreFolderOf("export", chosen);
    // A clean export shows no message at all.
    if (exported.warnings.empty()) return;
    QString text = QStringLiteral("The unit list was written to %1, but MegaMek may not load every unit:\n")
                       .arg(QDir::toNativeSeparators(chosen));
    for (const std::string& warning : exported.warnings) text += QStringLiteral("\n") + Text(warning);
    ui_.message(this, kTitle, text, UiServices::Icon::Warning);
}

void frmMain::mnuBudget_Click() {
    if (!index_ || !cmdGenerate->isEnabled()) return;
    // The bounds last stored fill the dialog; with none stored, it opens at 0 and 0.
    const settings::BudgetBounds stored =
        settings::StoredBudget(frmBudget::kLargest).value_or(settings::BudgetBounds{0, 0});
    frmBudget dialog(stored.minCombatValue, stored.maxCombatValue, this);
    if (ui_.runDialog(dialog) != QDialog::Accepted) return;
    // CheckBudget rejects a bad pair before it is stored, so only bounds that passed are
    // remembered.
    const Budget budget{dialog.minCombatValue(), dialog.maxCombatValue()};
    if (const std::optional<std::string> problem = CheckBudget(budget)) {
        ui_.message(this, kTitle, Text(*problem), UiServices::Icon::Warning);
        return;
    }
    settings::StoreBudget({budget.minCombatValue, budget.maxCombatValue});

    txtStatus->setText(kPleaseWait);
    // Events are processed without user input, so the status text is painted while no click can
    // start another command.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const Selections selections = CurrentSelections();
    const BudgetResult result = GenerateToBudget(
        tables_, *index_, selections, Dice::FreshSeed(), budget, kBudgetMaxTries, [this](int tries) {
            SetProgress(*PB1, 100.0 * tries / kBudgetMaxTries);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        });
    // The bar and the status text are reset whether or not a roster was found.
    SetProgress(*PB1, 0);
    txtStatus->clear();
    // The message gives the closest total and its seed, which the user can then generate from with
    // a seed.
    if (!result.found) {
        ui_.message(this, kTitle,
                    QStringLiteral("None of %1 rosters had a total combat value from %2 to %3.\nThe closest "
                                   "total was %4, with seed %5.")
                        .arg(result.tries)
                        .arg(Number(budget.minCombatValue), Number(budget.maxCombatValue),
                             Number(result.closestTotal))
                        .arg(result.closestSeed),
                    UiServices::Icon::Information);
        return;
    }
    // The same seed again, through the window's own state, gives the very roster the search found.
    List1->clear();
    // The list is cleared first because ShowGeneratedRoster appends to it.
    ShowGeneratedRoster(GenerateRoster(tables_, *index_, selections, result.roster.seed, state_));
    // The line under the roster shows the seed, the total found and how many rosters were tried.
    Label1->setText(QStringLiteral("Seed %1: total combat value %2, found after %3 rosters")
                        .arg(result.roster.seed)
                        .arg(Number(result.roster.totalCombatValue))
                        .arg(result.tries));
}

QString frmMain::RosterDialogStart() const {
    return rosterFileName_.isEmpty() ? settings::StoredFolder("roster") : rosterFileName_;
}

// Only the four lists and the name box are watched, and any one change stores all five values.
void frmMain::ConnectSettings() {
    QComboBox* const lists[] = {cboUnitType, cboFaction, cboUDam, cboTechLvl};
    for (QComboBox* list : lists) {
        connect(list, &QComboBox::currentIndexChanged, this, &frmMain::RememberSelections);
    }
    connect(txtUnitName, &QLineEdit::textChanged, this, &frmMain::RememberSelections);
}

// Skipped while settings are being put back. The texts must stay in the order of kSelectionKeys:
// unit type, faction, name, damage, tech level.
void frmMain::RememberSelections() {
    if (restoring_) return;
    const QString texts[] = {cboUnitType->currentText(), cboFaction->currentText(), txtUnitName->text(),
                             cboUDam->currentText(), cboTechLvl->currentText()};
    for (size_t i = 0; i < std::size(texts); ++i) settings::Store(settings::kSelectionKeys[i], texts[i]);
}

void frmMain::RestorePosition() {
    if (const std::optional<QPoint> position = settings::StoredPosition()) move(*position);
}

void frmMain::RestoreSettings() {
    // Through the lists' own selection events, as a user's picks, so the selection rules act as usual.
    restoring_ = true;
    // nullptr holds the place of the name box, so that index i names the same key here as in
    // RememberSelections.
    QComboBox* const lists[] = {cboUnitType, cboFaction, nullptr, cboUDam, cboTechLvl};
    for (size_t i = 0; i < std::size(lists); ++i) {
        const char* key = settings::kSelectionKeys[i];
        if (lists[i] == nullptr) {
            if (const std::optional<QString> name = settings::StoredText(key)) txtUnitName->setText(*name);
        } else if (const std::optional<int> index = settings::StoredChoice(key, *lists[i])) {
            // setCurrentIndex fires the list's own change signals, so the handlers run for each
            // restored pick.
            lists[i]->setCurrentIndex(*index);
        }
    }
    restoring_ = false;
    // Storing once the flag is cleared records the selections as they ended up, after the rules
    // have acted on every restored pick.
    RememberSelections();
    // Only the stored point size is applied; bold is always turned off.
    if (const std::optional<double> size = settings::StoredFontSize()) {
        QFont font = List1->font();
        font.setPointSizeF(*size);
        font.setBold(false);
        List1->setFont(font);
    }
    UpdateRecentMenu();
}

void frmMain::UpdateRecentMenu() {
    // The menu is rebuilt from nothing on each call, so removed or reordered files leave no stale
    // actions.
    mnuRecent->clear();
    const QStringList recent = settings::StoredRecentRosters();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString file = recent[i];
        QAction* action = mnuRecent->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file).replace('&', "&&")));
        action->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        // The file name is captured by value, so each action keeps opening its own file.
        connect(action, &QAction::triggered, this, [this, file] { OpenRecentRoster(file); });
    }
    mnuRecent->setEnabled(!recent.isEmpty());
}

void frmMain::OpenRecentRoster(const QString& fileName) {
    // A file that is gone is taken off the stored list, and the menu is rebuilt before the warning
    // is shown.
    if (!QFileInfo(fileName).isFile()) {
        settings::RemoveRecentRoster(fileName);
        UpdateRecentMenu();
        ui_.message(this, kTitle,
                    QStringLiteral("%1 no longer exists; it is taken off the Recent Rosters list.")
                        .arg(QDir::toNativeSeparators(fileName)),
                    UiServices::Icon::Warning);
        return;
    }
    LoadRosterFile(fileName);
}

}  // namespace ostravane
