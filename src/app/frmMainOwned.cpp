// The main window's "Only units I own": the user's collection, read when a roster is drawn from it.
#include <QCheckBox>
#include <QString>

#include "app/UiServices.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"
#include "collection/Collection.h"
#include "select/OwnedStock.h"

namespace ostravane {

std::optional<std::shared_ptr<const OwnedShelf>> frmMain::OwnedShelfToDraw() {
    if (!chkOwned->isChecked() || !database_) return std::shared_ptr<const OwnedShelf>();
    const std::filesystem::path file = folders_.user / kCollectionFile;
    // Read at every draw, so that a change made in a text editor or by the command-line tool counts at once.
    CollectionRead read = ReadCollection(file);
    // Nothing it holds is a unit the databases know: every lance would be left empty.
    if (UnknownUnits(read.collection, database_->tables, file).size() == read.collection.Entries().size()) {
        QString text = QString::fromStdString(NothingOwnedMessage("\"Only units I own\"", file));
        for (const Problem& problem : read.problems)
            text += QStringLiteral("\n") + QString::fromStdString(Describe(problem));
        ui_.message(this, kTitle, text, UiServices::Icon::Information);
        return std::nullopt;
    }
    if (!read.problems.empty()) {
        // Drawn from the rows that could be read; the user learns which were skipped.
        QString text = QStringLiteral("Some rows of your collection could not be read and are left out:\n");
        for (const Problem& problem : read.problems)
            text += QStringLiteral("\n") + QString::fromStdString(Describe(problem));
        ui_.message(this, kTitle, text, UiServices::Icon::Warning);
    }
    return std::make_shared<const OwnedShelf>(std::make_shared<const Collection>(std::move(read.collection)),
                                              database_->tables);
}

}  // namespace ostravane
