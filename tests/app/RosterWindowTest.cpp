/*
 * Drives the roster window through its menus, buttons and keys and checks loading, saving,
 * copying, clearing, undo, font size and printing. Most tests build a Program, fill the list with
 * StartWithRoster, queue answers, file names or inputs in program.ui, trigger an action, then
 * compare program.ui.log, the list lines and the files on disk. Queued values must be pushed
 * before the action that takes them, and they are taken in order, as printerChoices relies on.
 * BarWatch records PB1 during a load, save or print. PdfLines reads printouts back with the
 * external pdftotext tool, so the print tests skip when it is absent.
 */
#include <sys/stat.h>

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <optional>

#include "AppTestSupport.h"
#include "app/Widgets.h"
#include "fileio/FileTestSupport.h"

using namespace ostravane;
using namespace ostravane::testing;

namespace {

// The exact log line expected when printing with no printer. The print tests answer Yes to it, so
// a PDF save dialog follows in the log.
const QString kNoPrinterOffer = QStringLiteral(
    "ask [question, Yes/No, default Yes] Ostravane: No printer is available. Save the printout as a PDF file "
    "instead?");
// Every printout ends with these two lines after the roster. Tests append them to the expected
// roster, so even an empty roster prints them.
const QStringList kClosingLines = {
    QStringLiteral("Ostravane v3.5.5"),
    QStringLiteral("Ostravane was written by the Ostravane developers - ostravane@example.org")};

// Succeeds only if the file opens and the whole buffer is written, so a short write counts as
// failure. Empty bytes write 0 of 0 and give an empty file, as the "empty file" row needs.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// On failure this returns a marker, not an empty array. A missing or unopenable file therefore
// never compares equal to an expected empty file.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// QDir::filePath returns an absolute name unchanged, so the "/dev/zero" row keeps its device path.
// Relative names may hold subfolders, as in "plain.txt/roster.txt".
QString InFolder(const Program& program, const QString& name) {
    return QDir(program.folder.path()).filePath(name);
}

// Loads `file` through File > Load as the user would.
void Load(Program& program, const QString& file) {
    // The name must be queued before the trigger, because the open dialog takes it when the action
    // runs.
    program.ui.fileNames.push_back(file);
    program.get<QAction>("mnuLoad").trigger();
}

// A started program whose roster list holds `lines`, loaded from "start.txt".
void StartWithRoster(Program& program, const QStringList& lines) {
    // Every line, the last included, is written with a CRLF terminator.
    program.pressOk();
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    const QString file = InFolder(program, QStringLiteral("start.txt"));
    // qFatal stops the whole run, not just one test, because later steps would act on a missing
    // file.
    if (!WriteFile(file, bytes)) qFatal("cannot write the roster fixture");
    Load(program, file);
    // Clearing the log leaves only the test's own steps in it. "start.txt" stays the last chosen
    // name, so later dialogs open there and printing offers "start.pdf".
    program.ui.log.clear();
}

// Every value PB1 takes while it is watched, in per cent, with whether the window was enabled then.
struct BarWatch {
    // Parallel to windowEnabled: entry i of both lists comes from the same valueChanged signal.
    QList<double> values;
    QList<bool> windowEnabled;
    QMetaObject::Connection connection;

    // The bar is the connection's context, so the connection ends if the bar goes first. The
    // destructor also cuts it, so the lambda never reaches a destroyed watch through `this`.
    explicit BarWatch(const Program& program) {
        auto& bar = program.get<QProgressBar>("PB1");
        QWidget* window = program.window.get();
        connection =
            QObject::connect(&bar, &QProgressBar::valueChanged, &bar, [this, &bar, window](int value) {
                // The value is converted to per cent in double arithmetic. For example, 50 of a
                // maximum of 200 gives 25.0.
                values << value * 100.0 / bar.maximum();
                windowEnabled << window->isEnabled();
            });
    }
    ~BarWatch() { QObject::disconnect(connection); }

    // The bar must move at least twice, end at exactly 0 and reach exactly 100 at some point. So
    // {0, 40, 100, 0} passes, while {100} and {0, 50, 0} fail.
    bool roseAndReturnedToZero() const {
        return values.size() >= 2 && values.last() == 0.0 &&
               *std::max_element(values.begin(), values.end()) == 100.0;
    }
};

// The printed lines of a PDF file, as pdftotext lays them out, with runs of spaces made single (the text
// tool spaces columns by its own measure) and blank lines left out; the number of pages in `pages`.
std::optional<QStringList> PdfLines(const QString& pdf, int& pages) {
    QProcess tool;
    // The "-" argument sends the text to standard output, and "-layout" keeps each printed line on
    // one text line.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A tool that cannot start, takes more than 60 seconds or exits non-zero gives nullopt, and
    // the caller reports that.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return std::nullopt;
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    // pdftotext ends every page with a form feed, so the count of form feeds is the page count:
    // three pages give three.
    pages = static_cast<int>(text.count(QLatin1Char('\f')));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // A page's first line follows the previous page's form feed on the same text line, so the
        // feed is removed before the blank check.
        const QString simple = QString(line).remove(QLatin1Char('\f')).simplified();
        if (!simple.isEmpty()) lines << simple;
    }
    return lines;
}

// Applies PdfLines' normalisation to the expected lines. Blank roster lines drop out here, just as
// they drop out of the printout text.
QStringList Simplified(const QStringList& lines) {
    QStringList result;
    for (const QString& line : lines) {
        if (!line.simplified().isEmpty()) result << line.simplified();
    }
    return result;
}

// Each line is a four-digit zero-padded number, padded to 39 characters, then the suffix. For
// example, i = 7 gives "Marauder MAD-3R 0007" plus 19 spaces plus "R  Gunnery 4".
QStringList NumberedRoster(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("Marauder MAD-3R %1").arg(i, 4, 10, QLatin1Char('0')).leftJustified(39) +
                     QStringLiteral("R  Gunnery 4");
    }
    return lines;
}

}  // namespace

// QTEST_MAIN runs these private slots in declaration order. Each slot ending in _data supplies the
// rows of the slot with the same name.
class RosterWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void aLineTooLongForTheListShowsWholeAsItsTooltip();
    void loadReplacesTheList_data();
    void loadReplacesTheList();
    void fileProblemsNameTheFileAndKeepTheList_data();
    void fileProblemsNameTheFileAndKeepTheList();
    void saveThenLoadGivesBackTheRoster();
    void saveWhereOnlyTheFileIsWritableAsksFirst();
    void copyAndClear();
    void keyboardAndScreenReadersReachEveryLineOfALongRoster();
    void undoClearBringsBackTheClearedRoster();
    void fontSize_data();
    void fontSize();
    void printWritesTheRosterAndTheClosingLines_data();
    void printWritesTheRosterAndTheClosingLines();
    void printerChoices();
};

// Only a line too long for the list gets a tooltip, and the tooltip holds the whole line, leading
// spaces included. The short heading on row 0 has an empty tooltip.
void RosterWindowTest::aLineTooLongForTheListShowsWholeAsItsTooltip() {
    Program program;
    const QString damage = QStringLiteral(
        "10 Damage to LT & 5 damage to LT, LL and LA & -1 MP for the rest of the game & One weapon is "
        "unusable");
    const QString longLine = QStringLiteral("   STG-3R Stinger                      V   ") + damage;
    StartWithRoster(program, {QStringLiteral("'Mech Lance 1"), longLine});
    auto& list = program.get<RosterView>("List1");
    QCOMPARE(list.lineText(1), longLine);
    QCOMPARE(list.model()->index(1, 0).data(Qt::ToolTipRole).toString(), longLine);
    QCOMPARE(list.model()->index(0, 0).data(Qt::ToolTipRole).toString(), QString());
}

void RosterWindowTest::loadReplacesTheList_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    // Blank lines survive as empty elements, an empty file gives no lines, and LF-only text
    // without a final terminator still splits.
    QTest::newRow("roster with a blank line") << QByteArray("-Unit Data-\r\n\r\nTotal Tonnage: 200\r\n")
                                              << QStringList{"-Unit Data-", "", "Total Tonnage: 200"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("line feeds only, last line unterminated")
        << QByteArray("one\ntwo\nthree") << QStringList{"one", "two", "three"};
    QTest::newRow("a line reading 666 is a line like any other")
        << QByteArray("before\r\n666\r\nafter\r\n") << QStringList{"before", "666", "after"};
    QTest::newRow("UTF-8 text") << QByteArray("Unit Name: K\xC5\x8Dga\r\n") << QStringList{"Unit Name: Kōga"};
    // \xC9 alone is not valid UTF-8, so this row checks that such bytes are read as a one-byte
    // encoding, giving the expected É.
    QTest::newRow("one-byte text keeps its letters")
        << QByteArray("Unit Name: \xC9lite\r\n") << QStringList{"Unit Name: Élite"};
}

// The print button is disabled and the label filled before loading, to check that a load
// re-enables the one and empties the other.
void RosterWindowTest::loadReplacesTheList() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    Program program;
    StartWithRoster(program, {QStringLiteral("old line 1"), QStringLiteral("old line 2")});
    QCOMPARE(program.lines(), QStringList({"old line 1", "old line 2"}));
    program.get<QPushButton>("cmdPrint").setEnabled(false);
    program.get<QLabel>("Label1").setText(QStringLiteral("left over"));

    const QString file = InFolder(program, QStringLiteral("roster.txt"));
    QVERIFY(WriteFile(file, bytes));
    BarWatch bar(program);
    Load(program, file);

    // The open dialog starts at "start.txt", the file loaded last, not at the one now chosen.
    QCOMPARE(program.ui.log, QStringList{QStringLiteral("open dialog [Text (*.txt);;All Files (*)] at '%1'")
                                             .arg(InFolder(program, QStringLiteral("start.txt")))});
    QCOMPARE(program.lines(), expected);
    QVERIFY(program.get<QPushButton>("cmdPrint").isEnabled());
    QCOMPARE(program.get<QLabel>("Label1").text(), QString());
    QVERIFY(program.window->isEnabled());
    QVERIFY2(bar.roseAndReturnedToZero(), qPrintable(QString::number(bar.values.size())));
    // More than 59 bar changes fail the test, so the load must move the bar in coarse steps.
    QVERIFY2(bar.values.size() < 60, "the bar is moved more often than it can show");
    // Values of 0 are skipped, since the bar rests at zero before and after loading, when the
    // window may be enabled.
    for (qsizetype i = 0; i < bar.values.size(); ++i) {
        if (bar.values[i] > 0) QVERIFY2(!bar.windowEnabled[i], "the window was enabled while loading");
    }
}

// The test method creates "folder", "plain.txt", "pipe" and "read-only.txt" in the program's
// folder. "missing.txt" is never created, and "/dev/zero" is absolute.
void RosterWindowTest::fileProblemsNameTheFileAndKeepTheList_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("save onto a folder") << "save"
                                        << "folder"
                                        << "cannot be saved: it is a folder, not a file";
    QTest::newRow("save under a regular file") << "save"
                                               << "plain.txt/roster.txt"
                                               << "cannot be saved: its folder does not exist";
    QTest::newRow("Exit's save onto a folder") << "exit"
                                               << "folder"
                                               << "cannot be saved: it is a folder, not a file";
    QTest::newRow("load a missing file") << "load"
                                         << "missing.txt"
                                         << "cannot be opened: the file does not exist";
    QTest::newRow("load a folder") << "load"
                                   << "folder"
                                   << "cannot be opened: it is a folder, not a file";
    // Either would hang the window or exhaust its memory if it were read.
    QTest::newRow("load a named pipe") << "load"
                                       << "pipe"
                                       << "cannot be opened: it is a named pipe, not a regular file";
    QTest::newRow("load a device") << "load"
                                   << "/dev/zero"
                                   << "cannot be opened: it is a device, not a regular file";
    QTest::newRow("save onto a read-only file") << "save"
                                                << "read-only.txt"
                                                << "cannot be saved: the file is read-only";
}

void RosterWindowTest::fileProblemsNameTheFileAndKeepTheList() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    Program program;
    const QStringList roster = {QStringLiteral("-Unit Data-"), QString(),
                                QStringLiteral("Total Tonnage: 85")};
    StartWithRoster(program, roster);
    QVERIFY(QDir(program.folder.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(WriteFile(InFolder(program, QStringLiteral("plain.txt")), "keep me\r\n"));
    // Makes a FIFO that nothing writes to, for the named-pipe row.
    QCOMPARE(::mkfifo(QFile::encodeName(InFolder(program, QStringLiteral("pipe"))).constData(), 0644), 0);
    QVERIFY(WriteFile(InFolder(program, QStringLiteral("read-only.txt")), "keep me too\r\n"));
    QVERIFY(QFile::setPermissions(InFolder(program, QStringLiteral("read-only.txt")), QFile::ReadOwner));
    const QString file = InFolder(program, target);
    // Each failure is expected as a warning whose text is the full path, a colon and the reason.
    const QString problem = QStringLiteral("message [warning] Ostravane: %1: %2").arg(file, reason);

    program.ui.fileNames.push_back(file);
    QStringList expectedLog;
    if (command == QLatin1String("save")) {
        program.get<QAction>("mnuSave").trigger();
        expectedLog << QStringLiteral("save dialog*") << problem;
    } else if (command == QLatin1String("exit")) {
        // This Yes answers the question logged as "ask" and leads to the save dialog. That save
        // then fails with the problem message.
        program.ui.answers.push_back(UiServices::Answer::Yes);
        program.get<QAction>("mnuEnd").trigger();
        // The quit question is not asked: quitting now would throw the roster away.
        expectedLog << QStringLiteral("beep") << QStringLiteral("ask*") << QStringLiteral("save dialog*")
                    << problem;
    } else {
        program.get<QAction>("mnuLoad").trigger();
        expectedLog << QStringLiteral("open dialog*") << problem;
    }

    // Sizes are compared first, so the index loop cannot run past either list. An entry ending in
    // * matches any log line that begins with its text minus the star.
    QCOMPARE(program.ui.log.size(), expectedLog.size());
    for (qsizetype i = 0; i < expectedLog.size(); ++i) {
        const QString& want = expectedLog[i];
        if (want.endsWith(QLatin1Char('*'))) {
            QVERIFY2(program.ui.log[i].startsWith(want.chopped(1)), qPrintable(program.ui.log[i]));
        } else {
            QCOMPARE(program.ui.log[i], want);
        }
    }
    // After any failure the roster, the print button, the window and the bar are as before. No
    // file is changed and nothing is created inside "folder".
    QCOMPARE(program.lines(), roster);
    QVERIFY(program.get<QPushButton>("cmdPrint").isEnabled());
    QVERIFY(program.window->isEnabled());
    QCOMPARE(Progress(program.get<QProgressBar>("PB1")), 0.0);
    QCOMPARE(ReadFile(InFolder(program, QStringLiteral("plain.txt"))), QByteArray("keep me\r\n"));
    QCOMPARE(ReadFile(InFolder(program, QStringLiteral("read-only.txt"))), QByteArray("keep me too\r\n"));
    QCOMPARE(
        QDir(InFolder(program, QStringLiteral("folder"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());
}

void RosterWindowTest::saveThenLoadGivesBackTheRoster() {
    Program program;
    const QStringList roster = {QStringLiteral("-Unit Data-"),
                                QStringLiteral("Unit Name:                  Kōga Ryū"), QString(),
                                QStringLiteral("666"), QStringLiteral("Total Tonnage: 85")};
    StartWithRoster(program, roster);
    const QString loaded = InFolder(program, QStringLiteral("start.txt"));
    const QString saved = InFolder(program, QStringLiteral("saved.txt"));

    // Cancelling either dialog changes nothing.
    program.ui.fileNames = {QString(), QString()};
    program.get<QAction>("mnuSave").trigger();
    program.get<QAction>("mnuLoad").trigger();
    QCOMPARE(program.lines(), roster);
    QVERIFY(!QFile::exists(saved));

    BarWatch bar(program);
    program.ui.fileNames = {saved};
    program.get<QAction>("mnuSave").trigger();
    QVERIFY(bar.roseAndReturnedToZero());
    // Saving writes UTF-8 with CRLF after every line, the last included. These five lines, one of
    // them empty, give five CRLFs.
    QCOMPARE(ReadFile(saved), (roster.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());

    program.get<QAction>("mnuClear").trigger();
    QVERIFY(program.lines().isEmpty());
    Load(program, saved);
    QCOMPARE(program.lines(), roster);

    // An empty roster saves as an empty file.
    program.get<QAction>("mnuClear").trigger();
    const QString empty = InFolder(program, QStringLiteral("empty.txt"));
    program.ui.fileNames = {empty};
    program.get<QAction>("mnuSave").trigger();
    QCOMPARE(ReadFile(empty), QByteArray());

    // Every dialog, Exit's save included, opens on the name chosen last in any of them.
    Load(program, saved);
    // The save dialog that Exit opens is cancelled by the empty name.
    program.ui.answers = {UiServices::Answer::Yes, UiServices::Answer::No};
    program.ui.fileNames = {QString()};
    program.get<QAction>("mnuEnd").trigger();
    const QString filter = QStringLiteral("[Text (*.txt);;All Files (*)]");
    // The trace is: cancelled save and cancelled open, both at start.txt; save at start.txt
    // choosing saved.txt; load at saved.txt; save at saved.txt choosing empty.txt; load at
    // empty.txt; Exit's save at saved.txt. Cancelled dialogs leave the remembered name as it was.
    QCOMPARE(program.ui.log.filter(QStringLiteral(" dialog ")),
             QStringList({QStringLiteral("save dialog %1 at '%2'").arg(filter, loaded),
                          QStringLiteral("open dialog %1 at '%2'").arg(filter, loaded),
                          QStringLiteral("save dialog %1 at '%2'").arg(filter, loaded),
                          QStringLiteral("open dialog %1 at '%2'").arg(filter, saved),
                          QStringLiteral("save dialog %1 at '%2'").arg(filter, saved),
                          QStringLiteral("open dialog %1 at '%2'").arg(filter, empty),
                          QStringLiteral("save dialog %1 at '%2'").arg(filter, saved)}));
    QVERIFY(!program.ui.log.contains(QStringLiteral("UNEXPECTED")));
}

// Saving into a folder that takes no new files, while the file itself stays writable, must ask
// before overwriting in place.
void RosterWindowTest::saveWhereOnlyTheFileIsWritableAsksFirst() {
    Program program;
    const QStringList roster = {QStringLiteral("-Unit Data-"), QStringLiteral("Total Tonnage: 85")};
    StartWithRoster(program, roster);
    const QString folder = InFolder(program, QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("roster.txt"));
    QVERIFY(WriteFile(file, "old roster\r\n"));
    // The test may act as another user, who must reach the folder (QTemporaryDir makes it private).
    QVERIFY(QFile::setPermissions(program.folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ExeOwner | QFile::ReadOther |
                                                             QFile::ExeOther));
    LockFolderKeepFile(QFile::encodeName(folder).toStdString(), QFile::encodeName(file).toStdString());
    ActAsFolderUser user;

    // No: nothing is written, and the user learns why.
    program.ui.fileNames = {file};
    program.ui.answers = {UiServices::Answer::No};
    program.get<QAction>("mnuSave").trigger();
    // After No the log holds three entries: the dialog, a warning question defaulting to No that
    // names the folder and "damaged", and a message that the folder does not allow new files.
    QCOMPARE(program.ui.log.size(), 3);
    QVERIFY2(program.ui.log[1].startsWith(QStringLiteral("ask [warning, Yes/No, default No]")) &&
                 program.ui.log[1].contains(folder) && program.ui.log[1].contains(QStringLiteral("damaged")),
             qPrintable(program.ui.log[1]));
    QVERIFY2(program.ui.log[2].contains(QStringLiteral("does not allow new files")),
             qPrintable(program.ui.log[2]));
    QCOMPARE(ReadFile(file), QByteArray("old roster\r\n"));

    // Yes: the file itself is written over.
    program.ui.log.clear();
    program.ui.fileNames = {file};
    program.ui.answers = {UiServices::Answer::Yes};
    program.get<QAction>("mnuSave").trigger();
    // After Yes the log holds only the dialog and the question. Hidden entries are listed too, so
    // no temporary file may remain beside roster.txt.
    QCOMPARE(program.ui.log.size(), 2);
    QCOMPARE(ReadFile(file), (roster.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("roster.txt")});
}

void RosterWindowTest::copyAndClear() {
    Program program;
    StartWithRoster(program, {QStringLiteral("-Unit Data-"), QStringLiteral("second"),
                              QStringLiteral("third"), QStringLiteral("fourth")});
    auto& list = program.get<RosterView>("List1");
    // The window must be active before clicking, so that the clicks reach the list and select
    // rows.
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    const auto click = [&list](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                          list.visualRect(list.model()->index(row, 0)).center());
    };
    // A plain click selects row 0 and a Ctrl+click adds row 2. Copy then gives those two lines,
    // each followed by a newline.
    click(0, Qt::NoModifier);
    click(2, Qt::ControlModifier);
    program.get<QAction>("mnuCopy").trigger();
    // Each line ends as other programs of the platform expect, so a pasted roster keeps its lines.
    QCOMPARE(program.ui.clipboard, QStringLiteral("-Unit Data-\nthird\n"));

    list.clearSelection();
    program.get<QAction>("mnuCopy").trigger();
    // Copying an empty selection still sets the clipboard, to an empty string that is not null.
    QVERIFY(!program.ui.clipboard.isNull());
    QCOMPARE(program.ui.clipboard, QString());

    click(3, Qt::NoModifier);
    // Copy All takes every line whatever the selection.
    program.get<QAction>("mnuCopyAll").trigger();
    QCOMPARE(program.ui.clipboard, QStringLiteral("-Unit Data-\nsecond\nthird\nfourth\n"));

    QVERIFY(program.get<QPushButton>("cmdPrint").isEnabled());
    program.get<QAction>("mnuClear").trigger();
    QVERIFY(program.lines().isEmpty());
    // Clearing disables the Print button, yet File > Print stays enabled.
    QVERIFY(!program.get<QPushButton>("cmdPrint").isEnabled());
    QVERIFY(program.get<QAction>("mnuPrint").isEnabled());
    program.get<QAction>("mnuCopyAll").trigger();
    QCOMPARE(program.ui.clipboard, QString());
    // Each of the four copy actions logs a clipboard entry, the empty ones included.
    QCOMPARE(program.ui.log.filter(QStringLiteral("clipboard")).size(), 4);
}

// The list paints only the lines in view; the keyboard, the clipboard and screen readers must still reach
// every line, the last of a long roster too.
void RosterWindowTest::keyboardAndScreenReadersReachEveryLineOfALongRoster() {
    Program program;
    QStringList roster;
    for (int i = 0; i < 30000; ++i) roster << QStringLiteral("line %1").arg(i);
    // A non-ASCII last line checks that text at the far end of the list reaches the clipboard and
    // the accessibility tree intact.
    roster[29999] = QStringLiteral("J\u00e4ger \u00b7 last");
    StartWithRoster(program, roster);
    auto& list = program.get<RosterView>("List1");
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    list.setFocus();

    QTest::keyClick(&list, Qt::Key_Home);
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    // Ctrl+C goes to the window, not the list, so the shortcut must work from the window.
    QTest::keyClick(program.window.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(program.ui.clipboard, QStringLiteral("line 0\nline 1\nline 2\n"));

    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(list.currentRow(), 29999);
    QVERIFY(list.viewport()->rect().contains(list.visualRect(list.model()->index(29999, 0))));
    QTest::keyClick(&list, Qt::Key_PageUp, Qt::ShiftModifier);
    QTest::keyClick(program.window.get(), Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = program.ui.clipboard.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(copied.size() > 2);
    QCOMPARE(copied.last(), roster.last());
    QCOMPARE(copied.first(), roster[30000 - copied.size()]);

    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(read != nullptr);
    // The list is exposed to screen readers as "Specs", with one child per line, all 30000 of
    // them. Rows 0 and 1 are not in the final selection, while the last row is.
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Specs"));
    QCOMPARE(read->childCount(), 30000);
    for (const int row : {0, 1, 29999}) {
        QAccessibleInterface* line = read->child(row);
        QVERIFY(line != nullptr);
        QCOMPARE(line->text(QAccessible::Name), roster[row]);
        QCOMPARE(line->state().selected, row == 29999);
    }
}

void RosterWindowTest::undoClearBringsBackTheClearedRoster() {
    Program program;
    const QStringList roster = {QStringLiteral("-Unit Data-"), QString(),
                                QStringLiteral("Total Tonnage: 85")};
    StartWithRoster(program, roster);
    auto& undo = program.get<QAction>("mnuUndoClear");
    // Undo starts disabled, because nothing has been cleared yet.
    QVERIFY(!undo.isEnabled());

    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    program.get<RosterView>("List1").setFocus();
    // Delete pressed in the focused list clears it just as the Clear menu does.
    QTest::keyClick(program.window.get(), Qt::Key_Delete);
    QVERIFY(program.lines().isEmpty());
    QVERIFY(undo.isEnabled());
    // A second Clear on the empty list keeps what the first one removed.
    program.get<QAction>("mnuClear").trigger();
    // Ctrl+Z brings back the original three lines, not the empty list left by the second Clear.
    // Undo is then disabled again.
    QTest::keyClick(program.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program.lines(), roster);
    QVERIFY(program.get<QPushButton>("cmdPrint").isEnabled());
    QVERIFY(!undo.isEnabled());

    // A roster that replaced the cleared one cannot be undone away.
    program.get<QAction>("mnuClear").trigger();
    QVERIFY(undo.isEnabled());
    // Loading a file over the cleared list disables undo, so the loaded roster cannot be replaced
    // by the cleared one.
    Load(program, InFolder(program, QStringLiteral("start.txt")));
    QVERIFY(!undo.isEnabled());
    program.get<QAction>("mnuClear").trigger();
    QVERIFY(undo.isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    // "Ryu" is typed into the unit name field. Each other step is picked by its text in a combo
    // box, and the test fails if the pick fails.
    for (const char* step : {"Company", "Comstar", "Ryu", "None"}) {
        if (QLatin1String(step) == QLatin1String("Ryu")) {
            QTest::keyClicks(&program.get<QLineEdit>("txtUnitName"), QLatin1String(step));
            continue;
        }
        QComboBox& list =
            QLatin1String(step) == QLatin1String("Company")   ? program.get<QComboBox>("cboUnitType")
            : QLatin1String(step) == QLatin1String("Comstar") ? program.get<QComboBox>("cboFaction")
                                                              : program.get<QComboBox>("cboUDam");
        QVERIFY(Pick(list, QLatin1String(step)));
    }
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    // Generating a roster also disables undo, so triggering it leaves the generated lines.
    QVERIFY(!undo.isEnabled());
    const QStringList generated = program.lines();
    undo.trigger();
    QCOMPARE(program.lines(), generated);
}

void RosterWindowTest::fontSize_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("points");
    QTest::newRow("12") << "12" << 12.0;
    QTest::newRow("10.5") << "10.5" << 10.5;
    QTest::newRow("72 is the largest") << "72" << 72.0;
    QTest::newRow("6 is the smallest") << "6" << 6.0;
    // A number out of range is told the range (-1); anything else is no number (0).
    QTest::newRow("below 6") << "5.5" << -1.0;
    QTest::newRow("unreadably small") << "0.5" << -1.0;
    QTest::newRow("letters") << "big" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("cancel") << QString() << 0.0;
    QTest::newRow("zero") << "0" << -1.0;
    QTest::newRow("negative") << "-8" << -1.0;
    QTest::newRow("above 72") << "73" << -1.0;
    QTest::newRow("99") << " 99 " << -1.0;
}

void RosterWindowTest::fontSize() {
    QFETCH(QString, answer);
    QFETCH(double, points);
    Program program;
    program.pressOk();
    auto& list = program.get<RosterView>("List1");
    // The list is made bold first. An accepted size must then also drop bold while keeping the
    // family, and a rejected answer must leave the bold font exactly as it was.
    QFont bold = list.font();
    bold.setBold(true);
    list.setFont(bold);
    const QFont before = list.font();

    program.ui.inputs.push_back(answer);
    program.get<QAction>("mnuFont").trigger();

    // The input prompt is logged with an empty default, shown as [].
    QStringList expectedLog = {QStringLiteral("input Ostravane: Choose font size for the unit data box. []")};
    if (points == 0) {
        expectedLog << QStringLiteral("message [no icon] Ostravane: That isn't a number!");
        QCOMPARE(list.font(), before);
    } else if (points < 0) {
        expectedLog << QStringLiteral(
            "message [no icon] Ostravane: The font size must be from 6 to 72 points.");
        QCOMPARE(list.font(), before);
    } else {
        QCOMPARE(list.font().pointSizeF(), points);
        QVERIFY(!list.font().bold());
        QCOMPARE(list.font().family(), before.family());
    }
    QCOMPARE(program.ui.log, expectedLog);
}

void RosterWindowTest::printWritesTheRosterAndTheClosingLines_data() {
    QTest::addColumn<bool>("button");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("pages");
    QTest::newRow("Print button") << true << 3 << 1;
    // 150 lines fill three pages. An empty roster still prints one page holding the closing lines.
    QTest::newRow("File > Print, several pages") << false << 150 << 3;
    QTest::newRow("File > Print, empty roster") << false << 0 << 1;
}

void RosterWindowTest::printWritesTheRosterAndTheClosingLines() {
    QFETCH(bool, button);
    QFETCH(int, lineCount);
    QFETCH(int, pages);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is not installed");
    }
    Program program;
    const QStringList roster = NumberedRoster(lineCount);
    StartWithRoster(program, roster);
    const QString pdf = InFolder(program, QStringLiteral("printout.pdf"));
    // Yes answers the no-printer offer, and the queued name answers the PDF save dialog that
    // follows.
    program.ui.answers.push_back(UiServices::Answer::Yes);
    program.ui.fileNames.push_back(pdf);

    BarWatch bar(program);
    if (button) {
        QTest::mouseClick(&program.get<QPushButton>("cmdPrint"), Qt::LeftButton);
    } else {
        program.get<QAction>("mnuPrint").trigger();
    }

    // The offered name follows the roster file last chosen.
    QCOMPARE(program.ui.log,
             QStringList({kNoPrinterOffer, QStringLiteral("save dialog [PDF (*.pdf);;All Files (*)] at '%1'")
                                               .arg(InFolder(program, QStringLiteral("start.pdf")))}));
    QVERIFY(bar.roseAndReturnedToZero());
    int printedPages = 0;
    const std::optional<QStringList> printed = PdfLines(pdf, printedPages);
    QVERIFY2(printed.has_value(), "pdftotext could not read the printout");
    // Runs of spaces are made single on both sides, so column widths in the printout do not
    // matter, only the words and their order.
    QCOMPARE(*printed, Simplified(roster + kClosingLines));
    QCOMPARE(printedPages, pages);
    // Printing leaves the roster list unchanged.
    QCOMPARE(program.lines(), roster);
}

void RosterWindowTest::printerChoices() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is not installed");
    }
    Program program;
    const QStringList roster = NumberedRoster(2);
    StartWithRoster(program, roster);
    const QString pdf = InFolder(program, QStringLiteral("offered.pdf"));

    // Declining the offer, cancelling its dialog and an unwritable file each leave no file behind.
    program.ui.answers = {UiServices::Answer::No, UiServices::Answer::Yes, UiServices::Answer::Yes};
    program.ui.fileNames = {QString(), InFolder(program, QStringLiteral("no such folder/offered.pdf"))};
    for (int time = 0; time < 3; ++time) program.get<QAction>("mnuPrint").trigger();
    QCOMPARE(program.ui.log.size(), 6);
    QVERIFY2(program.ui.log.last().startsWith(
                 QStringLiteral("message [warning] Ostravane: The roster could not be printed.\n%1: ")
                     .arg(InFolder(program, QStringLiteral("no such folder/offered.pdf")))),
             qPrintable(program.ui.log.last()));
    // Only the three .dat files already in the folder and start.txt remain, so no PDF was left by
    // any of the three attempts.
    QCOMPARE(QDir(program.folder.path()).entryList(QDir::Files),
             QStringList({"aerodata.dat", "mechdata.dat", "start.txt", "vehdata.dat"}));
    QCOMPARE(Progress(program.get<QProgressBar>("PB1")), 0.0);

    // A printer chosen in Printer Setup serves every later printout, without asking.
    const QString chosen = InFolder(program, QStringLiteral("chosen.pdf"));
    program.ui.log.clear();
    // Stands in for the user's choice in Printer Setup by pointing the printer at a PDF file.
    program.ui.choosePrinter = [&chosen](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosen);
    };
    program.get<QAction>("mnuPSetup").trigger();
    QTest::mouseClick(&program.get<QPushButton>("cmdPrint"), Qt::LeftButton);
    // The log holds only the setup step: the later print neither offers a PDF nor opens a dialog,
    // and it writes to chosen.pdf, never to offered.pdf.
    QCOMPARE(program.ui.log, QStringList{QStringLiteral("printer setup")});
    int pages = 0;
    const std::optional<QStringList> printed = PdfLines(chosen, pages);
    QVERIFY(printed.has_value());
    QCOMPARE(*printed, Simplified(roster + kClosingLines));
    QVERIFY(!QFile::exists(pdf));
}

// Q_OBJECT is declared in this .cpp, so the generated moc file must be included here for the slots
// to link.
QTEST_MAIN(RosterWindowTest)
#include "RosterWindowTest.moc"
