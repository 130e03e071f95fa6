// The main window's roster commands: load, save, recent files, export, copy, clear and undo, font size.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <sstream>

#include "app/RosterView.h"
#include "app/UiServices.h"
#include "app/Widgets.h"
#include "app/WindowSettings.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"
#include "base/Numbers.h"
#include "data/Loader.h"
#include "export/CsvRoster.h"
#include "export/UnitList.h"
#include "fileio/DurableWrite.h"
#include "roster/RosterFile.h"
#include "roster/RosterText.h"

namespace ostravane {

// An empty name means the dialog was cancelled.
void frmMain::mnuLoad_Click() {
    const QString chosen = ui_.openFileName(this, RosterDialogStart(), kRosterFilter);
    if (chosen.isEmpty()) return;
    LoadRosterFile(chosen);
}

// The name is kept before the read, so even a failed load makes the next file dialog start there.
// The window is disabled while the file is read and enabled again afterwards; false is returned
// only when the read reports an error.
bool frmMain::LoadRosterFile(const QString& chosen) {
    rosterFileName_ = chosen;

    // A QPointer becomes null if that widget is destroyed meanwhile, so focus is only given back
    // to a widget that still exists.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    setEnabled(false);
    FrameProgress progress(*progressBar);
    RosterLinesResult read =
        ReadRosterLines(FilePath(chosen), [&progress](double percent) { progress(percent); });
    QString note;
    if (!read.error) {
        // A roster saved with its force code is live again when the code still makes it; any other file is
        // text alone, with no seed line, and cannot be exported or re-rolled.
        std::optional<ShownRoster> live = LiveRoster(read.lines, note);
        // On a read error this is skipped, so the roster shown before stays, and so does its Undo
        // history.
        history_.Start(live ? std::move(*live) : ShownRoster{std::move(read.lines), std::nullopt, {}});
        ShowShownRoster();
    }
    setEnabled(true);
    if (focused) focused->setFocus();
    SetProgress(*progressBar, 0);

    if (read.error) {
        ui_.message(this, kTitle, QString::fromStdString(Describe(*read.error)), UiServices::Icon::Warning);
        return false;
    }
    cmdPrint->setEnabled(true);
    // The note from LiveRoster is told only after the window is enabled again and the progress bar
    // is reset.
    if (!note.isEmpty()) ui_.message(this, kTitle, note, UiServices::Icon::Information);
    settings::StoreFolderOf("roster", chosen);
    settings::AddRecentRoster(chosen);
    UpdateRecentMenu();
    return true;
}

void frmMain::mnuSave_Click() { SaveRosterFile(); }

// A cancelled dialog returns true: nothing was saved, but nothing failed either.
bool frmMain::SaveRosterFile() {
    const QString chosen = ui_.saveFileName(this, RosterDialogStart(), kRosterFilter);
    if (chosen.isEmpty()) return true;
    rosterFileName_ = chosen;
    const std::filesystem::path file = FilePath(chosen);
    // The force code goes last, so that Load can make the roster live again.
    const LineBuffer lines = LinesWithCode();
    // SaveAskingForInPlace passes the write options to WriteRoster; its problem, if any, is shown
    // below and the folder and recent list are left unchanged.
    const std::optional<SaveProblem> error = SaveAskingForInPlace(file, [&](const WriteOptions& options) {
        return WriteRoster(
            file, lines, [this](double percent) { SetProgress(*progressBar, percent); }, options);
    });
    SetProgress(*progressBar, 0);
    if (!error) {
        settings::StoreFolderOf("roster", chosen);
        settings::AddRecentRoster(chosen);
        UpdateRecentMenu();
        return true;
    }
    ui_.message(this, kTitle, QString::fromStdString(Describe(*error)), UiServices::Icon::Warning);
    return false;
}

void frmMain::mnuFont_Click() {
    const std::optional<QString> answer =
        ui_.inputText(this, kTitle, QStringLiteral("Choose font size for the unit data box."), QString());
    // ParseNumber below tells a number out of range apart from text that is not a number at all.
    const std::optional<double> size = answer ? ParseFontSize(answer->toStdString()) : std::nullopt;
    if (!size) {
        // A number out of range is told the range: "not a number" would be wrong and no help.
        const bool number = answer && ParseNumber(answer->toStdString());
        ui_.message(this, kTitle,
                    number ? QStringLiteral("The font size must be from %1 to %2 points.")
                                 .arg(kMinFontSize)
                                 .arg(kMaxFontSize)
                           : QStringLiteral("That isn't a number!"),
                    UiServices::Icon::None);
        return;
    }
    QFont font = rosterList->font();
    font.setPointSizeF(*size);
    // Bold is turned off each time, so the list keeps its usual weight at the new size.
    font.setBold(false);
    rosterList->setFont(font);
    settings::StoreFontSize(*size);
}

void frmMain::mnuCopy_Click() { CopyLines(true); }

void frmMain::mnuCopyAll_Click() { CopyLines(false); }

// Copy takes the selected rows alone, without the force code; Copy All takes every line with the
// force code at the end.
void frmMain::CopyLines(bool selectedOnly) {
    const std::string text = selectedOnly ? ClipboardText(RosterLines(), rosterList->SelectedRows())
                                          : ClipboardText(LinesWithCode());
    ui_.setClipboardText(QString::fromStdString(text));
}

void frmMain::mnuClear_Click() {
    history_.Clear();
    ShowShownRoster();
}

const LineBuffer& frmMain::RosterLines() const { return rosterList->Lines(); }

// The bar is left full here; callers reset it to 0 once the roster is shown.
void frmMain::ShowRoster(const LineBuffer& lines) {
    rosterList->SetLines(lines);
    SetProgress(*progressBar, 100);
}

// Needs a live roster; the suggested name comes from the roster and sits in the last export
// folder, or stands alone when no folder is stored.
void frmMain::mnuExport_Click() {
    const std::optional<Roster>& roster = history_.Shown().roster;
    if (!roster) return;
    const QString name = QString::fromStdString(UnitListFileName(*roster));
    const QString folder = settings::StoredFolder("export");
    const QString chosen =
        ui_.saveFileName(this, folder.isEmpty() ? name : QDir(folder).filePath(name), kUnitListFilter);
    if (chosen.isEmpty()) return;

    // The fact table that names the units the MegaMek way came with the roster's database.
    UnitListExport exported = ExportUnitList(*roster);
    // Put first, so it heads the list of warnings shown after the write.
    if (!folders_.shipped) {
        exported.warnings.insert(
            exported.warnings.begin(),
            "No shipped databases were found, so there is no fact table of MegaMek names.");
    }
    // encodeName gives the path in the local 8-bit encoding of file names.
    if (const std::optional<std::string> error =
            WriteUnitListFile(QFile::encodeName(chosen).toStdString(), exported.xml)) {
        ui_.message(this, kTitle,
                    QStringLiteral("The unit list could not be exported.\n") + QString::fromStdString(*error),
                    UiServices::Icon::Warning);
        return;
    }
    settings::StoreFolderOf("export", chosen);
    // The warnings are only told after the file was written; a failed write returns above with its
    // error instead.
    if (exported.warnings.empty()) return;
    QString text = QStringLiteral("The unit list was written to %1, but MegaMek may not load every unit:\n")
                       .arg(QDir::toNativeSeparators(chosen));
    for (const std::string& warning : exported.warnings)
        text += QStringLiteral("\n") + QString::fromStdString(warning);
    ui_.message(this, kTitle, text, UiServices::Icon::Warning);
}

void frmMain::mnuExportCsv_Click() {
    const std::optional<Roster>& roster = history_.Shown().roster;
    if (!roster) return;
    // Named as the unit list is, so that the two files of one roster sort together.
    const QString name = QFileInfo(QString::fromStdString(UnitListFileName(*roster))).completeBaseName() +
                         QStringLiteral(".csv");
    const QString folder = settings::StoredFolder("export");
    const QString chosen =
        ui_.saveFileName(this, folder.isEmpty() ? name : QDir(folder).filePath(name), kCsvFilter);
    if (chosen.isEmpty()) return;
    // The same bytes as the command line's --format csv for this roster: one header, then its units.
    std::ostringstream csv;
    WriteCsvRoster(csv, *roster, 0);
    if (const std::optional<SaveProblem> problem =
            WriteFileDurably(QFile::encodeName(chosen).toStdString(), csv.str())) {
        ui_.message(this, kTitle,
                    QStringLiteral("The roster could not be exported.\n") +
                        QString::fromStdString(Describe(*problem)),
                    UiServices::Icon::Warning);
        return;
    }
    settings::StoreFolderOf("export", chosen);
}

// The last roster file used, when there is one, else the folder stored for rosters.
QString frmMain::RosterDialogStart() const {
    return rosterFileName_.isEmpty() ? settings::StoredFolder("roster") : rosterFileName_;
}

// Rebuilt from the stored list each time, so removed or added files show at once; each '&' in a
// path is doubled so that only the leading number acts as the shortcut, and each action keeps its
// own copy of the file name.
void frmMain::UpdateRecentMenu() {
    mnuRecent->clear();
    const QStringList recent = settings::StoredRecentRosters();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString file = recent[i];
        QAction* action = mnuRecent->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file).replace('&', "&&")));
        action->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        connect(action, &QAction::triggered, this, [this, file] { OpenRecentRoster(file); });
    }
    mnuRecent->setEnabled(!recent.isEmpty());
}

// A file that is gone is taken off the list and the menu rebuilt before the message, so the menu
// is already right when the user reads it.
void frmMain::OpenRecentRoster(const QString& fileName) {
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
