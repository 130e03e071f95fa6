/*
 * Drives the main window, its splash and About window, the credits and the add dialog through Qt
 * Test. The tests cover start-up loading, database problem reports, layout and accessibility, menu
 * access keys and shortcuts, and the exit questions. Each test builds a fresh Program fixture and
 * usually presses Ok on the splash to start the load. It then acts through real widgets, actions
 * and key clicks, while a FakeUi records every question, message, dialog and quit as a log line
 * and hands back queued answers, file names and inputs. Assertions compare that log and the
 * window's tables against the fixture databases, which give 60 mechs after a clean load.
 */
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QWindow>

#include "AppTestSupport.h"
#include "app/frmAbout.h"

using namespace ostravane;
using namespace ostravane::testing;

namespace {

// Exact log lines the fake UI is expected to record for the save question, the quit question and
// the save dialog. The exit tests build their expected logs from these, so any change of wording
// in the window must be made here too.
const QString kSaveQuestion =
    QStringLiteral("ask [warning, Yes/No/Cancel, default Yes] Ostravane: Save before quitting?");
const QString kQuitQuestion =
    QStringLiteral("ask [question, Yes/No, default No] Ostravane: Are you sure you wish to quit Ostravane?");
// The empty quotes are the starting location of a first save dialog; exitKeepsTheFileNameForTheRun
// expects a later dialog to open at the file saved before.
const QString kSaveDialog = QStringLiteral("save dialog [Text (*.txt);;All Files (*)] at ''");

// Expected log lines ending in "*" match any line that begins with the rest.
bool LogMatches(const QStringList& log, const QStringList& expected) {
    // A length mismatch fails at once, so a missing or extra entry is never hidden by a wildcard,
    // which only ever matches a single line.
    if (log.size() != expected.size()) return false;
    for (qsizetype i = 0; i < log.size(); ++i) {
        const QString& want = expected[i];
        const bool matches =
            want.endsWith(QLatin1Char('*')) ? log[i].startsWith(want.chopped(1)) : log[i] == want;
        if (!matches) return false;
    }
    return true;
}

}  // namespace

// QTEST_MAIN runs each private slot as one test case; each _data slot feeds rows to the slot of
// the same name without the suffix.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void startUpLoadsOnlyAfterOkBehindTheSplash();
    void aboutWindowNeverReloads();
    void okOnASplashShownBeforeTheMainWindowLoads();
    void databaseProblemsAreReportedInOneBox();
    void manyDatabaseProblemsKeepTheBoxReadable();
    void windowIsLaidOutForUse();
    void menusCarryTheirAccessKeysAndShortcuts_data();
    void menusCarryTheirAccessKeysAndShortcuts();
    void everyItemOfAMenuHasAnAccessKeyOfItsOwn();
    void exitFlow_data();
    void exitFlow();
    void exitKeepsTheFileNameForTheRun();
    void closeControlEndsAtOnce();
    void aboutAndCreditsStayAboveTheMainWindow();
    void labelAccessKeysFocusTheirControls();
    void seedLineIsReadByItsText();
    void addMenuAsksBeforeAMechOutsideItsClass();
};

// Nothing may load while the splash waits. The main window stays hidden and the mech table stays
// empty until Ok, and opening and closing the credits in between changes neither.
void MainWindowTest::startUpLoadsOnlyAfterOkBehindTheSplash() {
    Program program;
    QWidget& splash = program.splash();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QVERIFY(!program.window->isVisible());
    QCOMPARE(Get<QLabel>(splash, "Label2").text(), QStringLiteral("Version 3.5.5"));
    // The terms, as the package states them.
    QVERIFY(Get<QLabel>(splash, "Label4")
                .text()
                .contains(QStringLiteral("You may use it and pass it on free of charge")));
    const QString licence = Get<QLabel>(splash, "lblLicence").text();
    QVERIFY2(licence.contains(QStringLiteral("GNU General Public License, version 3 or later")) &&
                 licence.contains(QStringLiteral("no warranty")),
             qPrintable(licence));
    QVERIFY(program.window->tables().MechTable.empty());

    // Credits may be used while the splash window waits; closing them changes nothing.
    QTest::mouseClick(&Get<QPushButton>(splash, "Command1"), Qt::LeftButton);
    QWidget* credits = TopLevel("frmCredits");
    QVERIFY(credits != nullptr && credits->isVisible());
    QCOMPARE(credits->windowTitle(), QStringLiteral("Ostravane - Credits"));
    QCOMPARE(Get<QListWidget>(*credits, "List1").count(), 11);
    QTest::mouseClick(&Get<QPushButton>(*credits, "cmdOk"), Qt::LeftButton);
    QVERIFY(!credits->isVisible());
    QVERIFY(splash.isVisible());
    QVERIFY(!program.window->isVisible());
    QVERIFY(program.window->tables().MechTable.empty());

    auto& bar = Get<QProgressBar>(splash, "PB");
    QList<double> values;
    bool mainShownDuringLoad = false;
    // Records each progress value as a percentage of the bar's maximum and notes whether the main
    // window ever became visible mid-load. The slot runs directly inside pressOk, so the reference
    // captures stay valid, and it is disconnected right after.
    const QMetaObject::Connection watch = connect(&bar, &QProgressBar::valueChanged, this, [&](int value) {
        // For example, a value of 25 on a bar whose maximum is 50 is stored as 50.0.
        values << value * 100.0 / bar.maximum();
        mainShownDuringLoad = mainShownDuringLoad || program.window->isVisible();
    });
    program.pressOk();
    disconnect(watch);

    QVERIFY(!mainShownDuringLoad);
    QVERIFY2(values.size() > 3, "the bar did not move");
    // The bar must end back at zero once the load is over.
    QCOMPARE(values.last(), 0.0);
    // reached(low, high) is true when any recorded percentage lies in the half-open band (low,
    // high]. So 33.0 counts for the first band and 33.5 for the second.
    const auto reached = [&](double low, double high) {
        return std::any_of(values.begin(), values.end(), [&](double v) { return v > low && v <= high; });
    };
    // Requiring a value in each of three bands shows the bar moved through the load instead of
    // jumping to the end; the band from 66 to 90 is not required.
    QVERIFY2(reached(0, 33) && reached(33, 66) && reached(90, 100), "the bar skipped a band");
    QVERIFY(std::all_of(values.begin(), values.end(), [](double v) { return v >= 0 && v <= 100; }));

    QVERIFY(!splash.isVisible());
    QVERIFY(program.window->isVisible());
    QVERIFY(program.window->isEnabled());
    QCOMPARE(program.window->tables().MechTable.size(), size_t{60});
    // An empty log means no message box, question or dialog was raised during a clean load.
    QCOMPARE(program.ui.log, QStringList());
}

// The same splash window serves as About. While it is up the main window is disabled, and Ok only
// hides it again without reading the data folder.
void MainWindowTest::aboutWindowNeverReloads() {
    Program program;
    program.pressOk();
    QVERIFY(program.window->isVisible());
    // Reading the folder again would now report three missing files.
    for (const char* name : {"mechdata.dat", "vehdata.dat", "aerodata.dat"}) {
        // remove must succeed, so these files must be present after the load. Any reload would now
        // surface as warnings, and the final empty-log check rules that out.
        QVERIFY(QFile::remove(QDir(program.folder.path()).filePath(QLatin1String(name))));
    }

    // Two rounds show that a repeated About also skips the load, not just the first one.
    for (int time = 0; time < 2; ++time) {
        program.get<QAction>("mnuAbout").trigger();
        QWidget& about = program.splash();
        QVERIFY(about.isVisible());
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(Get<QLabel>(about, "Label2").text(), QStringLiteral("Version 3.5.5"));
        QSignalSpy barMoves(&Get<QProgressBar>(about, "PB"), &QProgressBar::valueChanged);
        program.pressOk();
        QVERIFY(!about.isVisible());
        QVERIFY(program.window->isEnabled());
        // No progress signal means no load ran behind the About window.
        QCOMPARE(barMoves.count(), 0);
    }
    QCOMPARE(program.window->tables().MechTable.size(), size_t{60});
    QCOMPARE(program.ui.log, QStringList());
}

// The program puts its splash on the screen before it makes the main window; an "Ok" pressed in between must
// not be lost.
void MainWindowTest::okOnASplashShownBeforeTheMainWindowLoads() {
    // Builds the window by hand instead of through Program, so the splash can be shown and its Ok
    // clicked before frmMain exists.
    QTemporaryDir folder;
    QVERIFY(FixtureDatabases().WriteTo(folder.path()));
    UseEmptyTestSettings();
    // The unique_ptr is moved into frmMain below, so shown is kept to reach the splash afterwards.
    auto splash = std::make_unique<frmAbout>();
    frmAbout& shown = *splash;
    shown.show();
    QTest::mouseClick(&Get<QPushButton>(shown, "cmdOk"), Qt::LeftButton);
    // The click alone does not hide the splash while no main window exists yet; it has to be
    // remembered.
    QVERIFY(shown.isVisible());

    FakeUi ui;
    frmMain window(ui, DataFolders::Only(folder.path().toStdString()), std::move(splash));
    // QTRY_VERIFY keeps processing events until the window shows, giving the remembered Ok time to
    // be handled.
    QTRY_VERIFY(window.isVisible());
    QVERIFY(!shown.isVisible());
    QCOMPARE(window.tables().MechTable.size(), size_t{60});
    QCOMPARE(ui.log, QStringList());
}

// One damaged aero record and one missing mech file must yield a single warning that names both,
// while the readable files still load.
void MainWindowTest::databaseProblemsAreReportedInOneBox() {
    FixtureDatabases databases;
    databases.aero += "\"Lone Wing\",\"Light\"\r\n";
    Program program(databases);
    QVERIFY(QFile::remove(QDir(program.folder.path()).filePath(QStringLiteral("mechdata.dat"))));
    program.pressOk();

    QVERIFY(program.window->isVisible());
    QCOMPARE(program.ui.log.size(), 1);
    const QString report = program.ui.log.first();
    QVERIFY2(report.startsWith(QStringLiteral("message [warning] Ostravane: ")), qPrintable(report));
    QVERIFY2(report.contains(QDir(program.folder.path()).filePath(QStringLiteral("mechdata.dat")) +
                             QStringLiteral(": file not found")),
             qPrintable(report));
    QVERIFY2(report.contains(QDir(program.folder.path()).filePath(QStringLiteral("aerodata.dat")) +
                             QStringLiteral(":10: 2 fields, a record has 3")),
             qPrintable(report));
    // What could be read is there all the same.
    QCOMPARE(program.window->tables().AeroTable.size(), size_t{9});
    QCOMPARE(program.window->tables().VehicleTable.size(), size_t{6});
}

// 100000 broken vehicle lines test that the report is capped. The box holds a short summary, the
// details hold the first thousand problems, and a pointer to the command-line checker covers the
// rest.
void MainWindowTest::manyDatabaseProblemsKeepTheBoxReadable() {
    FixtureDatabases databases;
    // Counting the fixture's newlines gives the 1-based number of the first appended line; if the
    // fixture text holds 7 newlines, the first broken line is 8.
    const int firstDamaged = static_cast<int>(databases.vehicle.count('\n')) + 1;
    for (int i = 0; i < 100000; ++i) databases.vehicle += "\"Broken\",\"5\",\"Tracked\"\r\n";
    Program program(databases);
    program.pressOk();

    // One box of a few lines, the count and the first problems with their file and line; more behind Show
    // Details, and the command that lists them all.
    QVERIFY(program.window->isVisible());
    QCOMPARE(program.ui.log.size(), 1);
    const QString report = program.ui.log.first();
    QVERIFY2(report.startsWith(QStringLiteral("message [warning] Ostravane: ")),
             qPrintable(report.left(500)));
    // The summary must open with the count, followed by the first problem's file and line, built
    // from the same folder path.
    QVERIFY2(report.contains(
                 QStringLiteral("100000 problems were found; the first 10:\n") +
                 QDir(program.folder.path()).filePath(QStringLiteral("vehdata.dat:%1: ")).arg(firstDamaged)),
             qPrintable(report));
    // Fewer than 20 line breaks keep the box readable however many problems there are.
    QVERIFY2(report.count(QLatin1Char('\n')) < 20, qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("ostravane-cli check-data")));
    QCOMPARE(program.ui.details.size(), 1);
    const QStringList details = program.ui.details.first().split(QLatin1Char('\n'));
    // 1001 lines are 1000 problems plus a closing line that counts the rest. details[999] is the
    // thousandth problem, at line firstDamaged + 999.
    QCOMPARE(details.size(), 1001);
    QVERIFY2(details[999].contains(QStringLiteral("vehdata.dat:%1: ").arg(firstDamaged + 999)),
             qPrintable(details[999]));
    // 100000 problems less the 1000 listed leaves the 99000 named in the last line.
    QCOMPARE(details.last(),
             QStringLiteral("\u2026 and 99000 more; ostravane-cli check-data lists them all."));
    // What was read is there all the same.
    QCOMPARE(program.window->tables().VehicleTable.size(), size_t{6});
}

void MainWindowTest::windowIsLaidOutForUse() {
    Program program;
    program.pressOk();
    frmMain& window = *program.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Ostravane"));
    // It may be resized and maximised (see the placement tests).
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // A minimum height below the current height shows the window can also shrink.
    QVERIFY(window.minimumSize().height() < window.height());
    QVERIFY(!window.windowIcon().isNull());

    for (const char* name : {"cboUnitType", "cboFaction", "cboUDam", "cboTechLvl"}) {
        // Index -1 means no choice is preselected, and no selector accepts typed text.
        QCOMPARE(program.get<QComboBox>(name).currentIndex(), -1);
        QVERIFY(!program.get<QComboBox>(name).isEditable());
    }
    QCOMPARE(program.get<QComboBox>("cboFaction").count(), 35);
    QCOMPARE(program.get<QComboBox>("cboTechLvl").itemText(7), QStringLiteral("Any Tech"));

    auto& list = program.get<RosterView>("List1");
    QCOMPARE(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    // Equal advances for narrow and wide glyphs show the list's font is monospaced in practice.
    const QFontMetrics metrics(list.font());
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiiiiiii")),
             metrics.horizontalAdvance(QStringLiteral("MMMMMMMM")));
    // Regular weight, not the bold of the "Specs" frame around it, and a font that really is fixed-pitch.
    const QFontInfo used(list.font());
    QCOMPARE(used.weight(), int(QFont::Normal));
    QVERIFY(!used.italic());
    QVERIFY2(used.fixedPitch(), qPrintable(used.family()));
    QCOMPARE(list.font().pointSizeF(), 9.0);

    // Every control can be told apart by assistive technology, in every window.
    for (QWidget* root : {static_cast<QWidget*>(&window), TopLevel("frmAbout"), TopLevel("frmCredits")}) {
        QVERIFY(root != nullptr);
        for (QWidget* control : root->findChildren<QWidget*>()) {
            // Unnamed widgets, Qt's internal qt_ children and the central widget are not controls
            // a user meets, so they are skipped.
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")) ||
                control->objectName() == QLatin1String("centralWidget")) {
                continue;
            }
            // A label without a name of its own is read by its text, which may change.
            const auto* label = qobject_cast<QLabel*>(control);
            if (label != nullptr && control->accessibleName().isEmpty()) {
                // Through the accessibility interface, the label's name falls back to its current
                // text.
                QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name),
                         label->text());
                continue;
            }
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
    }

    // The tab order a user meets, from the unit type selector to the roster list.
    const QStringList expected = {"cboUnitType", "cboFaction", "txtUnitName", "cboUDam",
                                  "cboTechLvl",  "cboYear",    "cboWeight",   "chkOwned",
                                  "cmdGenerate", "cmdPrint",   "List1"};
    QStringList order;
    QWidget* control = &program.get<QComboBox>("cboUnitType");
    // Walks the focus chain one tab stop at a time, recording a name for each entry of expected.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        order << control->objectName();
        // Steps past widgets without Qt::TabFocus, so order records only real tab stops.
        do {
            control = control->nextInFocusChain();
            // An editable list's own text box is part of the list, not a stop of its own.
        } while (!(control->focusPolicy() & Qt::TabFocus) ||
                 qobject_cast<QComboBox*>(control->parentWidget()) != nullptr);
    }
    QCOMPARE(order, expected);
}

// Each row's tag is the action's object name. The columns give the title of the menu that must
// hold it (empty for the menu bar itself), its text with the & access key, and its shortcuts in
// portable text joined by "; ".
void MainWindowTest::menusCarryTheirAccessKeysAndShortcuts_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("mnuGenerateSeed") << "&File"
                                     << "&Generate from Seed\u2026"
                                     << "";
    QTest::newRow("mnuLoad") << "&File"
                             << "&Load"
                             << "Ctrl+L; Ctrl+O";
    QTest::newRow("mnuSave") << "&File"
                             << "&Save"
                             << "Ctrl+S; Ctrl+Shift+S";
    QTest::newRow("mnuFont") << "&File"
                             << "&Font Setup"
                             << "";
    QTest::newRow("mnuPrint") << "&File"
                              << "&Print"
                              << "Ctrl+P";
    QTest::newRow("mnuPSetup") << "&File"
                               << "P&rinter Setup"
                               << "";
    QTest::newRow("mnuEnd") << "&File"
                            << "&Exit"
                            << "Ctrl+Q";
    QTest::newRow("mnuCopy") << "&Edit"
                             << "&Copy"
                             << "Ctrl+C";
    QTest::newRow("mnuCopyAll") << "&Edit"
                                << "Copy &All"
                                << "Ctrl+A";
    QTest::newRow("mnuClear") << "&Edit"
                              << "C&lear Unit"
                              << "Del";
    // The platform's other undo keys (Alt+Backspace on X11) may follow.
    QTest::newRow("mnuUndoClear") << "&Edit"
                                  << "&Undo"
                                  << "Ctrl+Z*";
    QTest::newRow("mnuRerollLance") << "&Edit"
                                    << "&Re-roll Lance"
                                    << "Ctrl+R";
    QTest::newRow("mnuRerollUnit") << "&Edit"
                                   << "Re-roll U&nit"
                                   << "Ctrl+Shift+R";
    QTest::newRow("mnuAddMech") << "A&dd"
                                << "Add '&Mech"
                                << "Ctrl+M";
    QTest::newRow("mnuAddVeh") << "A&dd"
                               << "Add &Vehicle"
                               << "Ctrl+E";
    QTest::newRow("mnuAddFighter") << "A&dd"
                                   << "Add &Aerospace Fighter"
                                   << "Ctrl+F";
    QTest::newRow("mnuUnits") << "&Edit"
                              << "Unit&s\u2026"
                              << "Ctrl+U";
    // An empty menu title means the action sits directly on the menu bar.
    QTest::newRow("mnuAbout") << ""
                              << "&About"
                              << "";
}

// Looks up the action named by the row's tag on a fresh program that is still showing its splash.
void MainWindowTest::menusCarryTheirAccessKeysAndShortcuts() {
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    Program program;
    auto& action = program.get<QAction>(QTest::currentDataTag());
    QCOMPARE(action.text(), text);
    const QString shortcuts = QKeySequence::listToString(action.shortcuts(), QKeySequence::PortableText);
    // A trailing star means a prefix match, as in the undo row, where the platform may add more
    // keys.
    if (shortcut.endsWith(QLatin1Char('*'))) {
        QVERIFY2(shortcuts.startsWith(shortcut.chopped(1)), qPrintable(shortcuts));
    } else {
        QCOMPARE(shortcuts, shortcut);
    }
    // The first associated object is taken as the widget holding the action; an action added to no
    // widget fails the check.
    QWidget* holder = action.associatedObjects().isEmpty()
                          ? nullptr
                          : qobject_cast<QWidget*>(action.associatedObjects().first());
    QVERIFY(holder != nullptr);
    if (menu.isEmpty()) {
        QVERIFY(qobject_cast<QMenuBar*>(holder) != nullptr);
    } else {
        auto* owner = qobject_cast<QMenu*>(holder);
        QVERIFY(owner != nullptr);
        QCOMPARE(owner->title(), menu);
    }
}

// In the menu bar and in each menu, every visible item needs an access key, and no two may share
// one.
void MainWindowTest::everyItemOfAMenuHasAnAccessKeyOfItsOwn() {
    Program program;
    // A full Recent Rosters menu and an enabled Export: every item a user can meet.
    QStringList recent;
    // Eight recent rosters are stored before Ok, so the recent menu shown after loading holds all
    // eight.
    for (int i = 1; i <= 8; ++i)
        recent << QDir(program.folder.path()).filePath(QStringLiteral("r%1.txt").arg(i));
    QSettings().setValue(QStringLiteral("recent/rosters"), recent);
    program.pressOk();
    // Generating a roster is what enables Export, which is checked next.
    QVERIFY(Apply(program, kCompleteSelection));
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    QVERIFY(program.get<QAction>("mnuExport").isEnabled());

    QList<QWidget*> menus{program.window->menuBar()};
    for (QMenu* menu : program.window->findChildren<QMenu*>()) menus << menu;
    int items = 0;
    for (const QWidget* menu : menus) {
        const QString where =
            menu->objectName().isEmpty() ? QStringLiteral("the menu bar") : menu->objectName();
        // Keys are tracked per menu, so the same letter may appear in two different menus.
        QHash<QString, QString> taken;
        for (const QAction* action : menu->actions()) {
            // Separators and hidden items cannot be reached by a key, so they neither need one nor
            // claim one.
            if (action->isSeparator() || !action->isVisible()) continue;
            ++items;
            // mnemonic returns the Alt sequence of the letter after &, or an empty sequence when
            // there is none; for "C&lear Unit" it gives Alt+L.
            const QString key = QKeySequence::mnemonic(action->text()).toString(QKeySequence::PortableText);
            QVERIFY2(!key.isEmpty(),
                     qPrintable(where + QStringLiteral(": no access key in ") + action->text()));
            QVERIFY2(!taken.contains(key),
                     qPrintable(QStringLiteral("%1: %2 and %3 share %4")
                                    .arg(where, taken.value(key), action->text(), key)));
            taken.insert(key, action->text());
        }
    }
    // The bar, File, Edit, Add and Recent Rosters with their items were all seen.
    QVERIFY2(items >= 3 + 10 + 5 + 3 + 8, qPrintable(QString::number(items)));
}

// Each row sets whether a roster exists, the answers queued for the questions in order, the name
// the save dialog returns (empty for cancel), the expected log and whether a file ends up written.
void MainWindowTest::exitFlow_data() {
    QTest::addColumn<bool>("withRoster");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<bool>("written");

    QTest::newRow("empty roster: only the quit question, No keeps running")
        << false << QStringList{"No"} << "" << QStringList{kQuitQuestion} << false;
    QTest::newRow("empty roster: Yes quits")
        << false << QStringList{"Yes"} << "" << QStringList{kQuitQuestion, "quit"} << false;
    // With a roster, exit first beeps and asks to save; Cancel there ends the flow before the quit
    // question.
    QTest::newRow("Cancel never asks to quit")
        << true << QStringList{"Cancel"} << "" << QStringList{"beep", kSaveQuestion} << false;
    QTest::newRow("No saves nothing and quits")
        << true << QStringList{"No", "Yes"} << "" << QStringList{"beep", kSaveQuestion, kQuitQuestion, "quit"}
        << false;
    QTest::newRow("Yes saves, then No keeps running")
        << true << QStringList{"Yes", "No"} << "roster.txt"
        << QStringList{"beep", kSaveQuestion, kSaveDialog, kQuitQuestion} << true;
    QTest::newRow("Yes saves, then Yes quits")
        << true << QStringList{"Yes", "Yes"} << "roster.txt"
        << QStringList{"beep", kSaveQuestion, kSaveDialog, kQuitQuestion, "quit"} << true;
    // An empty name is a cancelled dialog: nothing is written, yet the quit question still
    // follows.
    QTest::newRow("cancelled save dialog writes nothing and goes on")
        << true << QStringList{"Yes", "Yes"} << ""
        << QStringList{"beep", kSaveQuestion, kSaveDialog, kQuitQuestion, "quit"} << false;
    // A path under a folder that is not there makes the write fail with a warning, and no quit
    // question follows.
    QTest::newRow("a failed save keeps the program and the roster")
        << true << QStringList{"Yes"} << "no such folder/roster.txt"
        << QStringList{"beep", kSaveQuestion, kSaveDialog, "message [warning] Ostravane: *"} << false;
}

// Runs one row: builds the roster if asked, queues the answers and the dialog's file name, presses
// Ctrl+Q on the active window, then compares the log, the file and the roster.
void MainWindowTest::exitFlow() {
    QFETCH(bool, withRoster);
    QFETCH(QStringList, answers);
    QFETCH(QString, saveAs);
    QFETCH(QStringList, expectedLog);
    QFETCH(bool, written);
    Program program;
    program.pressOk();
    if (withRoster) {
        QVERIFY(Apply(program, kCompleteSelection));
        QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    }
    // The roster text is captured before exit, so both the saved file and the list on screen can
    // be checked against it.
    const QStringList roster = program.lines();
    QCOMPARE(roster.isEmpty(), !withRoster);

    for (const QString& answer : answers) {
        // Any text other than Yes or No is queued as Cancel.
        program.ui.answers.push_back(answer == QLatin1String("Yes")  ? UiServices::Answer::Yes
                                     : answer == QLatin1String("No") ? UiServices::Answer::No
                                                                     : UiServices::Answer::Cancel);
    }
    // An empty saveAs stays an empty QString, which the fake dialog returns as a cancel;
    // QFile::exists on it is false.
    const QString file = saveAs.isEmpty() ? QString() : QDir(program.folder.path()).filePath(saveAs);
    program.ui.fileNames.push_back(file);

    // Ctrl+Q reaches the window's shortcuts only once the window is active, hence the wait.
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    QTest::keyClick(program.window.get(), Qt::Key_Q, Qt::ControlModifier);

    QVERIFY2(LogMatches(program.ui.log, expectedLog), qPrintable(program.ui.log.join(QLatin1Char('\n'))));
    QCOMPARE(QFile::exists(file), written);
    if (written) {
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The roster, then its force code.
        const QString code = program.get<QLineEdit>("txtCode").text();
        QVERIFY(!code.isEmpty());
        // Lines are joined by CRLF, followed by a blank line, the force code line and a final
        // CRLF, all in UTF-8.
        QCOMPARE(saved.readAll(), (roster.join(QStringLiteral("\r\n")) +
                                   QStringLiteral("\r\n\r\nForce code: ") + code + QStringLiteral("\r\n"))
                                      .toUtf8());
    }
    // Whatever the answers, the roster on screen is left as it was.
    QCOMPARE(program.lines(), roster);
}

// Two exits in one run. The first saves to kept.txt and declines to quit, so the second save
// dialog must open at that file instead of the empty start.
void MainWindowTest::exitKeepsTheFileNameForTheRun() {
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    const QString file = QDir(program.folder.path()).filePath(QStringLiteral("kept.txt"));
    // The answers pair up per exit: Yes to save, then No to quit. The second dialog returns an
    // empty name, which cancels.
    program.ui.answers = {UiServices::Answer::Yes, UiServices::Answer::No, UiServices::Answer::Yes,
                          UiServices::Answer::No};
    program.ui.fileNames = {file, QString()};
    program.get<QAction>("mnuEnd").trigger();
    program.get<QAction>("mnuEnd").trigger();
    // Only the dialog lines are compared, so the beeps and questions in between do not matter.
    QCOMPARE(program.ui.log.filter(QStringLiteral("save dialog")),
             QStringList({kSaveDialog,
                          QStringLiteral("save dialog [Text (*.txt);;All Files (*)] at '%1'").arg(file)}));
}

// Closing the window with its close control requests the quit directly and asks nothing, even with
// an unsaved roster.
void MainWindowTest::closeControlEndsAtOnce() {
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    QVERIFY(!program.lines().isEmpty());
    // The quit is asked for at once, without a question; the window stays until the process has ended
    // (QuitTest shows that it does end).
    program.window->close();
    QCOMPARE(program.ui.log, QStringList{QStringLiteral("quit")});
    QVERIFY(program.window->isVisible());
}

// About and credits must be dialogs owned by the main window, and Escape must close each in turn.
void MainWindowTest::aboutAndCreditsStayAboveTheMainWindow() {
    Program program;
    // Escape on the splash window is its "Ok": it loads.
    QTest::keyClick(&program.splash(), Qt::Key_Escape);
    QVERIFY(program.window->isVisible());
    QCOMPARE(program.window->tables().MechTable.size(), size_t{60});

    program.get<QAction>("mnuAbout").trigger();
    QWidget& about = program.splash();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // X11 window managers honour the owner of dialog-type windows only.
    QCOMPARE(about.windowType(), Qt::Dialog);
    // The transient parent ties the dialog's window handle to the main window's, which keeps it
    // above.
    QCOMPARE(about.windowHandle()->transientParent(), program.window->windowHandle());
    QTest::mouseClick(&Get<QPushButton>(about, "Command1"), Qt::LeftButton);
    QWidget* credits = TopLevel("frmCredits");
    QVERIFY(credits != nullptr && credits->isVisible());
    QCOMPARE(credits->windowType(), Qt::Dialog);
    QCOMPARE(credits->windowHandle()->transientParent(), program.window->windowHandle());

    // Escape on the credits closes only the credits; the main window stays disabled while About is
    // still up.
    QTest::keyClick(credits, Qt::Key_Escape);
    QVERIFY(!credits->isVisible());
    QVERIFY(about.isVisible());
    QVERIFY(!program.window->isEnabled());
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
    QVERIFY(program.window->isEnabled());
    QCOMPARE(program.ui.log, QStringList());
}

// Alt with each label's access key must move focus to the control that label is bound to. The test
// starts from the print button, so none of those controls has focus at first.
void MainWindowTest::labelAccessKeysFocusTheirControls() {
    Program program;
    program.pressOk();
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    // Each row pairs a key with a label and the control it should focus; here Label2 belongs to
    // the tech level selector.
    const struct {
        Qt::Key key;
        const char* label;
        const char* control;
    } rows[] = {{Qt::Key_T, "lblUnitType", "cboUnitType"},
                {Qt::Key_C, "lblFaction", "cboFaction"},
                {Qt::Key_N, "lblUnitName", "txtUnitName"},
                {Qt::Key_D, "lblUDam", "cboUDam"},
                {Qt::Key_L, "Label2", "cboTechLvl"}};
    program.get<QPushButton>("cmdPrint").setFocus();
    for (const auto& row : rows) {
        // The keys of the menu bar stay with the menus.
        QVERIFY(row.key != Qt::Key_F && row.key != Qt::Key_E && row.key != Qt::Key_A);
        QTest::keyClick(program.window.get(), row.key, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), &program.get<QWidget>(row.control));
        // The label's accessible name is its text without the & marker, so "&Name" would read as
        // "Name".
        QCOMPARE(program.get<QLabel>(row.label).accessibleName(),
                 program.get<QLabel>(row.label).text().remove(QLatin1Char('&')));
    }
}

// A 55-ton 'Mech must raise a Yes/No question, because it lies outside the Light range of 20 to 35
// tons that the message states. Answering No leaves the dialog open.
void MainWindowTest::addMenuAsksBeforeAMechOutsideItsClass() {
    Program program;
    program.pressOk();
    program.get<QAction>("mnuAddMech").trigger();
    QWidget* dialog = program.window->findChild<QWidget*>(QStringLiteral("frmAdd"));
    QVERIFY(dialog != nullptr);
    // QTRY_VERIFY processes events until the dialog shows, since it may appear only after the
    // trigger returns.
    QTRY_VERIFY(dialog->isVisible());
    const char* const boxes[][2] = {
        {"txtCode", "HBK-4G"}, {"txtMechName", "Hunchback"}, {"txtCV", "20"}, {"txtTon2", "55"}};
    // Typed key by key, so the dialog's edit handlers run as they would for a user.
    for (const auto& box : boxes) QTest::keyClicks(&Get<QLineEdit>(*dialog, box[0]), QLatin1String(box[1]));
    // The queued No answers the weight question that Continue raises.
    program.ui.answers.push_back(UiServices::Answer::No);
    QTest::mouseClick(&Get<QPushButton>(*dialog, "cmdComtinue"), Qt::LeftButton);
    QCOMPARE(program.ui.log, QStringList{QStringLiteral(
                                 "ask [question, Yes/No, default No] Add 'Mech: 55 tons is not a Light "
                                 "weight (20 to 35 tons). Add it anyway?")});
    QVERIFY(dialog->isVisible());
}

// Assistive technology must read the seed label by its current text, both after a generate and
// after a chosen seed.
void MainWindowTest::seedLineIsReadByItsText() {
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    auto& seedLine = program.get<QLabel>("Label1");
    // The interface is fetched once and reused, so it must follow the label's text as it changes.
    const QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&seedLine);
    QVERIFY(read != nullptr);
    QCOMPARE(read->role(), QAccessible::StaticText);

    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    QVERIFY2(seedLine.text().startsWith(QStringLiteral("Seed ")), qPrintable(seedLine.text()));
    QCOMPARE(read->text(QAccessible::Name), seedLine.text());

    // The queued input answers the seed prompt, so the next roster is built from seed 1234.
    program.ui.inputs = {QStringLiteral("1234")};
    program.get<QAction>("mnuGenerateSeed").trigger();
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Seed 1234"));
}

// QTEST_MAIN creates the application and runs every slot; the moc include supplies the Q_OBJECT
// code for a class defined in this source file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
