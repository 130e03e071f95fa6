// The main window's force code: shown under the roster, copied, generated from, and read back from roster
// files so that a saved roster can be re-rolled and exported again.
#include <QAction>
#include <QLineEdit>
#include <QString>

#include "app/UiServices.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"
#include "collection/Collection.h"
#include "forcecode/ForceCode.h"
#include "forcecode/Remake.h"
#include "select/OwnedStock.h"

namespace ostravane {

namespace {

// What the window says of a code whose roster was made with other data: the reason, as the tool says it.
QString DifferenceNote(const RemadeRoster& made) {
    // Called only when the remade roster differs in its data or its collection. Other data is
    // checked first, so a roster that differs in both gets the data warning.
    if (made.otherData) return ToQString(kOtherDataWarning);
    return QStringLiteral("this code was made with another collection: the roster may differ");
}

}  // namespace

// Copies the code of the roster the history shows. A list that holds only text has no roster, and
// an empty code leaves the clipboard as it was.
void frmMain::mnuCopyCode_Click() {
    const std::optional<Roster>& roster = history_.Shown().roster;
    if (!roster) return;
    const std::string code = ForceCodeOf(*roster);
    if (!code.empty()) ui_.setClipboardText(ToQString(code));
}

// Without loaded databases there is nothing to remake a roster from, so the command does nothing.
void frmMain::mnuGenerateCode_Click() {
    if (!database_) return;
    const std::optional<QString> answer = ui_.inputText(
        this, kTitle, QStringLiteral("Force code of the roster to generate (it begins with OV1-):"),
        QString());
    if (!answer) return;
    // The whole answer goes to the decoder. A failed decode has no recipe, and its problem is
    // shown next to the trimmed input.
    const DecodedForceCode decoded = DecodeForceCode(answer->toStdString());
    if (!decoded.recipe) {
        ui_.message(this, kTitle,
                    QStringLiteral("\"%1\" is not a force code: %2.")
                        .arg(answer->trimmed(), ToQString(decoded.problem)),
                    UiServices::Icon::Warning);
        return;
    }
    // A recipe drawn from owned units is remade against the user's collection as it is read now. A
    // recipe with no owned list gets nullptr. OwnedShelfOfCode also returns nullptr when there is
    // no user folder.
    const RemadeRoster made = RemakeRoster(database_, *decoded.recipe,
                                           decoded.recipe->owned.empty() ? nullptr : OwnedShelfOfCode());
    if (!made.roster) {
        ui_.message(this, kTitle,
                    QStringLiteral("The force code makes no roster: %1.").arg(ToQString(made.problem)),
                    UiServices::Icon::Warning);
        return;
    }
    // The remade roster is shown even when it was made with other data or another collection. The
    // warning comes after it and does not stop it.
    ShowGeneratedRoster(*made.roster, SeedAndValuesLine(*made.roster));
    if (made.otherData || made.otherCollection) {
        ui_.message(this, kTitle,
                    QStringLiteral("The roster was generated, but %1.").arg(DifferenceNote(made)),
                    UiServices::Icon::Warning);
    }
}

// When the shown roster has no code line, or the list holds only text, the list's lines are
// returned unchanged. Otherwise the code follows one empty line, which is the layout LiveRoster
// checks for when the file is read back.
LineBuffer frmMain::LinesWithCode() const {
    const std::optional<Roster>& roster = history_.Shown().roster;
    const std::string line = roster ? ForceCodeLine(*roster) : std::string();
    if (line.empty()) return RosterLines();
    std::vector<std::string> lines = RosterLines().ToVector();
    lines.emplace_back();
    lines.push_back(line);
    return LineBuffer(lines);
}

// Fewer than two lines cannot hold a roster and a code line. `note` is written only once the last
// line is found to be a code line, so any early nothing leaves it as the caller passed it.
std::optional<ShownRoster> frmMain::LiveRoster(const LineBuffer& lines, QString& note) const {
    if (lines.size() < 2 || !database_) return std::nullopt;
    const std::optional<std::string_view> code = CodeOfLine(lines[lines.size() - 1]);
    if (!code) return std::nullopt;
    const QString asText = QStringLiteral(
        "so the roster is loaded as text: it cannot be re-rolled or exported, but Generate from Code may "
        "still make a roster from its code.");
    const DecodedForceCode decoded = DecodeForceCode(*code);
    if (!decoded.recipe) {
        note = QStringLiteral("The force code at the end of this file cannot be read (%1), ")
                   .arg(ToQString(decoded.problem)) +
               asText;
        return std::nullopt;
    }
    RemadeRoster made = RemakeRoster(database_, *decoded.recipe,
                                     decoded.recipe->owned.empty() ? nullptr : OwnedShelfOfCode());
    // The file must hold exactly the code's roster, an empty line and the code: anything edited is text.
    bool same =
        made.roster && made.roster->lines.size() + 2 == lines.size() && lines[lines.size() - 2].empty();
    // For example, a remade roster of 12 lines matches only a file of 14 lines whose 13th line is
    // empty and whose first 12 lines equal the roster's lines, compared one by one.
    for (std::size_t i = 0; same && i < made.roster->lines.size(); ++i)
        same = lines[i] == made.roster->lines[i];
    if (!same) {
        // The note says which failure it was: a different roster, or no roster with the remake's
        // problem. Both end with the same text-loading explanation.
        note = made.roster ? QStringLiteral(
                                 "This roster's force code makes another roster with the unit data "
                                 "loaded now, ")
                           : QStringLiteral("This roster's force code makes no roster now (%1), ")
                                 .arg(ToQString(made.problem));
        note += asText;
        return std::nullopt;
    }
    // The lines and the seed line are taken before the roster is moved into the result, because
    // both are drawn from it.
    std::vector<std::string> shown = made.roster->lines;
    std::string seedLine = SeedAndValuesLine(*made.roster);
    return ShownRoster{LineBuffer(shown), std::move(*made.roster), std::move(seedLine)};
}

// The collection file is read again on each call. It is matched against the tables of the database
// loaded now, so a code is remade against the collection as it stands on disk.
std::shared_ptr<const OwnedShelf> frmMain::OwnedShelfOfCode() const {
    if (folders_.user.empty() || !database_) return nullptr;
    CollectionRead read = ReadCollection(folders_.user / kCollectionFile);
    return std::make_shared<const OwnedShelf>(std::make_shared<const Collection>(std::move(read.collection)),
                                              database_->tables);
}

}  // namespace ostravane
