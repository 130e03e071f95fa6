// The main window's Units window and the reading of the tables after the user's units changed.
#include "app/UiServices.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"
#include "app/frmUnits.h"
#include "database/UnitDatabase.h"

namespace ostravane {

void frmMain::mnuUnits_Click() {
    if (!database_) return;
    if (units_ == nullptr) {
        units_ = new frmUnits(ui_, folders_.user, this);
        connect(units_, &frmUnits::unitsChanged, this, &frmMain::ReloadTables);
        units_->SetDatabase(database_);
    }
    units_->show();
    units_->raise();
    units_->activateWindow();
}

void frmMain::ReloadTables() {
    // A new database whole: the rosters shown and kept for Undo hold on to the one they were drawn from.
    database_ = LoadUnitDatabase(folders_);
    if (units_ != nullptr) units_->SetDatabase(database_);
    if (database_->problems.empty()) return;
    QString text = QStringLiteral(
        "Some of the unit databases could not be read completely. The program goes on with the units that "
        "were read.\n");
    for (const Problem& problem : database_->problems)
        text += QStringLiteral("\n") + QString::fromStdString(Describe(problem));
    ui_.message(this, kTitle, text, UiServices::Icon::Warning);
}

}  // namespace ostravane
