// The main window's Units window and the reading of the tables after the user's units changed.
#include "app/UiServices.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"
#include "app/frmUnits.h"
#include "data/Facts.h"
#include "select/PickerIndex.h"

namespace ostravane {

void frmMain::mnuUnits_Click() {
    if (!index_) return;
    if (units_ == nullptr) {
        std::vector<UnitFact> facts;
        if (folders_.shipped) facts = LoadFacts(*folders_.shipped / kFactsFile).facts;
        units_ = new frmUnits(ui_, folders_.user, std::move(facts), this);
        connect(units_, &frmUnits::unitsChanged, this, &frmMain::ReloadTables);
        units_->SetTables(tables_, *index_);
    }
    units_->show();
    units_->raise();
    units_->activateWindow();
}

void frmMain::ReloadTables() {
    LoadResult loaded = LoadDatabases(folders_);
    // The index refers to the tables: it goes before they change and is built again over the new ones.
    index_.reset();
    tables_ = std::move(loaded.tables);
    index_ = std::make_unique<PickerIndex>(tables_);
    if (units_ != nullptr) units_->SetTables(tables_, *index_);
    if (loaded.problems.empty()) return;
    QString text = QStringLiteral(
        "Some of the unit databases could not be read completely. The program goes on with the units that "
        "were read.\n");
    for (const Problem& problem : loaded.problems)
        text += QStringLiteral("\n") + QString::fromStdString(Describe(problem));
    ui_.message(this, kTitle, text, UiServices::Icon::Warning);
}

}  // namespace ostravane
