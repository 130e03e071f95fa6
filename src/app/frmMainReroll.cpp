// The main window's re-rolls of one lance or unit, Undo, and showing what the roster history holds.
#include <QAction>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolTip>

#include "app/RosterView.h"
#include "app/UiServices.h"
#include "app/Widgets.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"
#include "dice/Dice.h"
#include "forcecode/ForceCode.h"
#include "reroll/Reroll.h"
#include "reroll/RerollText.h"

namespace ostravane {

namespace {

// The lance or unit of `row` in a roster generated in this window; nothing for loaded text.
std::optional<RosterPlace> PlaceOfRow(const ShownRoster& shown, std::optional<size_t> row) {
    if (!shown.roster || !row) return std::nullopt;
    return PlaceOfLine(*shown.roster, *row);
}

}  // namespace

// Both selection signals are connected because CurrentRosterRow counts a row only when it is
// current and also selected, so either change can turn the re-roll commands on or off; the last
// call sets their first state.
void frmMain::BuildRerollMenus(QMenu* edit) {
    edit->addSeparator();
    mnuRerollLance = edit->addAction(QStringLiteral("&Re-roll Lance"));
    mnuRerollLance->setObjectName(QStringLiteral("mnuRerollLance"));
    mnuRerollLance->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(mnuRerollLance, &QAction::triggered, this, &frmMain::mnuRerollLance_Click);
    mnuRerollUnit = edit->addAction(QStringLiteral("Re-roll U&nit"));
    mnuRerollUnit->setObjectName(QStringLiteral("mnuRerollUnit"));
    mnuRerollUnit->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    connect(mnuRerollUnit, &QAction::triggered, this, &frmMain::mnuRerollUnit_Click);
    const QItemSelectionModel* selection = rosterList->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this, &frmMain::UpdateRerollCommands);
    connect(selection, &QItemSelectionModel::selectionChanged, this, &frmMain::UpdateRerollCommands);
    UpdateRerollCommands();
}

void frmMain::mnuRerollLance_Click() { Reroll(true); }

void frmMain::mnuRerollUnit_Click() { Reroll(false); }

// The row is read before Undo changes the history, so the same row can be selected again in the
// roster that comes back.
void frmMain::mnuUndoClear_Click() {
    const std::optional<size_t> row = CurrentRosterRow();
    if (history_.Undo()) ShowShownRoster(row);
}

// Works on a copy of the shown roster, so when ApplyReroll reports a problem the history and the
// shown roster stay as they were; a unit re-roll needs a row that falls on a unit, not only on a
// lance, and each re-roll draws a fresh seed.
void frmMain::Reroll(bool wholeLance) {
    const std::optional<size_t> row = CurrentRosterRow();
    const std::optional<RosterPlace> place = PlaceOfRow(history_.Shown(), row);
    if (!place || (!wholeLance && !place->unit)) return;
    // place is only set when the shown roster has a Roster, so this dereference follows from the
    // check above.
    Roster roster = *history_.Shown().roster;
    const RosterReroll reroll{place->lance, wholeLance ? std::nullopt : place->unit, Dice::FreshSeed()};
    if (const std::optional<std::string> problem = ApplyReroll(roster, reroll)) {
        ui_.message(this, kTitle,
                    QStringLiteral("Nothing was re-rolled: %1.").arg(QString::fromStdString(*problem)),
                    UiServices::Icon::Warning);
        return;
    }
    std::string seedLine = SeedAndValuesLine(roster);
    // The lines are copied out before the roster is moved into the history entry, which holds
    // both.
    std::vector<std::string> lines = roster.lines;
    history_.Change(ShownRoster{std::move(lines), std::move(roster), std::move(seedLine)});
    // A re-roll keeps every line where it was, so the same lance or unit stays selected for the next one.
    ShowShownRoster(row);
}

// Refreshes every view from history_.Shown(): the list, seed line, force code and the commands
// that depend on them. A row is only restored while it still falls in the lines shown: row 12
// after Undo to a roster of 10 lines is left unselected.
void frmMain::ShowShownRoster(std::optional<size_t> row) {
    const ShownRoster& shown = history_.Shown();
    ShowRoster(shown.lines);
    SetProgress(*progressBar, 0);
    if (row && *row < shown.lines.size()) SetCurrentRosterRow(*row);
    const QString seedLine = QString::fromStdString(shown.seedLine);
    // A tooltip still showing the line before would tell a seed that no longer makes the roster shown.
    if (seedLine != seedLabel->text() && QToolTip::isVisible() && QToolTip::text() == seedLabel->text())
        QToolTip::hideText();
    seedLabel->setText(seedLine);
    // Only a roster generated or made live again has a force code; loaded text shows an empty box,
    // which also turns Copy Code off.
    txtCode->setText(shown.roster ? ToQString(ForceCodeOf(*shown.roster)) : QString());
    mnuCopyCode->setEnabled(!txtCode->text().isEmpty());
    cmdPrint->setEnabled(!shown.lines.empty());
    mnuUndoClear->setEnabled(history_.CanUndo());
    UpdateExportCommands();
    UpdateRerollCommands();
}

void frmMain::UpdateRerollCommands() {
    // The actions exist only after BuildRerollMenus, while ShowShownRoster may run before it.
    if (mnuRerollLance == nullptr) return;
    const std::optional<RosterPlace> place = PlaceOfRow(history_.Shown(), CurrentRosterRow());
    mnuRerollLance->setEnabled(place.has_value());
    mnuRerollUnit->setEnabled(place.has_value() && place->unit.has_value());
}

// A current index with no selection, such as a focus rectangle after a click that cleared the
// selection, gives nothing, so the re-roll commands stay off.
std::optional<size_t> frmMain::CurrentRosterRow() const {
    const QModelIndex current = rosterList->currentIndex();
    if (!current.isValid() || !rosterList->selectionModel()->isSelected(current)) return std::nullopt;
    return static_cast<size_t>(current.row());
}

void frmMain::SetCurrentRosterRow(size_t row) {
    rosterList->setCurrentIndex(rosterList->model()->index(static_cast<int>(row), 0));
}

}  // namespace ostravane
