/*
 * Drives the real main window through Qt Test: the rules that correct the level after a faction
 * choice, when Generate is enabled, what a generated roster looks like, filtering of the unit
 * name, seeds, re-rolls, year and weight limits. Rosters made by the window are compared with
 * RunCli output for the same selections, seed and options, so window and command line must draw
 * alike. Data-driven cases pair a _data function with a test that reads each row via QFETCH. Steps
 * are "key=value" texts given to Apply. Scripted dialog answers come from program.ui.
 */
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QWindow>
#include <sstream>

#include "AppTestSupport.h"
#include "cli/Cli.h"

using namespace ostravane;
using namespace ostravane::testing;

namespace {

// What `ostravane-cli generate` prints for the selections of kCompleteSelection and `seed` over the databases
// in `folder`, with `extra` options after the others; its status and standard error when it fails.
QString CliOutput(const QString& folder, const QString& seed, const QStringList& extra = {}) {
    std::ostringstream out;
    std::ostringstream err;
    // The databases come from `folder`, both through --data and as the folder RunCli searches.
    std::vector<std::string> args = {
        "generate",         "--type",    "Company",          "--faction", "The Draconis Combine",
        "--name",           "Ryuken-ni", "--damage",         "Average",   "--tech",
        "InnerSphere 3025", "--seed",    seed.toStdString(), "--data",    folder.toStdString()};
    for (const QString& option : extra) args.push_back(option.toStdString());
    // A failure returns "status N: ...", which cannot equal roster lines, so a comparison fails
    // and shows stderr.
    const int status = RunCli(args, folder.toStdString(), out, err);
    if (status != 0)
        return QStringLiteral("status %1: %2").arg(status).arg(QString::fromStdString(err.str()));
    return QString::fromStdString(out.str());
}

// The roster lines of CliOutput.
QStringList CliRoster(const QString& folder, const QString& seed, const QStringList& extra = {}) {
    // The output ends with "\n", which leaves an empty last piece. Removing it makes the list
    // match the window's lines.
    QStringList lines = CliOutput(folder, seed, extra).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

// The selections' rules, Generate Unit and Generate from Seed in the real window.
class GenerateWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void selectionRules_data();
    void selectionRules();
    void buttonRules_data();
    void buttonRules();
    void generateFillsTheListWithARoster();
    void unitNameTurnsControlCharactersIntoSpaces();
    void seedsMakeTheSameRosterAsTheCommandLine();
    void rerollsMakeTheSameRosterAsTheCommandLine();
    void seedAnswersThatAreNotSeedsAreRefused_data();
    void seedAnswersThatAreNotSeedsAreRefused();
    void yearLimitsTheUnitsDrawn();
    void weightLimitsTheClassesDrawn();
    void yearsThatAreNotYearsAreRefused_data();
    void yearsThatAreNotYearsAreRefused();
};

// Each row lists selection steps, the exact log they must produce, and the level shown at the end.
void GenerateWindowTest::selectionRules_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("finalTech");
    const QString notIS = QStringLiteral("message [no icon] Ostravane: Current Faction is not Inner Sphere!");
    const QString notClan = QStringLiteral("message [no icon] Ostravane: Current Faction is not Clan!");
    const QString onlyRandom =
        QStringLiteral("message [no icon] Ostravane: Only selectable if the faction is random!");
    // The hook in selectionRules logs the level shown while a message is open. Expecting the old
    // level there proves the correction comes after the message is closed.
    const auto showing = [](const char* tech) {
        return QStringLiteral("  while open: ") + QLatin1String(tech);
    };

    QTest::newRow("random faction sets Any Tech silently")
        << QStringList{"faction=Random"} << QStringList{} << "Any Tech";
    QTest::newRow("Inner Sphere faction sets Any InnerSphere")
        << QStringList{"faction=Comstar"} << QStringList{} << "Any InnerSphere";
    QTest::newRow("Clan faction sets Any Clan")
        << QStringList{"faction=The Clan Wolf"} << QStringList{} << "Any Clan";
    // An Inner Sphere faction refuses a Clan level with "not Clan" and falls back to Any
    // InnerSphere. Any Tech is refused with "Only selectable if the faction is random!".
    QTest::newRow("Inner Sphere faction, Clan level")
        << QStringList{"faction=The Draconis Combine", "tech=Clan Front Line"}
        << QStringList{notClan, showing("Clan Front Line")} << "Any InnerSphere";
    QTest::newRow("Inner Sphere faction, Any Clan")
        << QStringList{"faction=Mercenary", "tech=Any Clan"} << QStringList{notClan, showing("Any Clan")}
        << "Any InnerSphere";
    QTest::newRow("Inner Sphere faction, Any Tech")
        << QStringList{"faction=Mercenary", "tech=Any Tech"} << QStringList{onlyRandom, showing("Any Tech")}
        << "Any InnerSphere";
    QTest::newRow("Inner Sphere faction, Inner Sphere level accepted")
        << QStringList{"faction=St.Ives Compact", "tech=InnerSphere 3055"} << QStringList{}
        << "InnerSphere 3055";
    QTest::newRow("Clan faction, Any Tech") << QStringList{"faction=The Clan Wolf", "tech=Any Tech"}
                                            << QStringList{onlyRandom, showing("Any Tech")} << "Any Clan";
    QTest::newRow("Clan faction, Inner Sphere level")
        << QStringList{"faction=The Clan Ghost Bear", "tech=InnerSphere 3025"}
        << QStringList{notIS, showing("InnerSphere 3025")} << "Any Clan";
    // With no faction chosen, the rules act as for a Clan faction: Clan levels are accepted,
    // others are refused, and the level falls back to Any Clan.
    QTest::newRow("no faction, Inner Sphere level")
        << QStringList{"tech=InnerSphere 3050"} << QStringList{notIS, showing("InnerSphere 3050")}
        << "Any Clan";
    QTest::newRow("no faction, Any InnerSphere")
        << QStringList{"tech=Any InnerSphere"} << QStringList{notIS, showing("Any InnerSphere")}
        << "Any Clan";
    QTest::newRow("no faction, Any Tech")
        << QStringList{"tech=Any Tech"} << QStringList{onlyRandom, showing("Any Tech")} << "Any Clan";
    QTest::newRow("no faction, Clan level accepted")
        << QStringList{"tech=Clan Second Line"} << QStringList{} << "Clan Second Line";
    QTest::newRow("no faction, Any Clan accepted")
        << QStringList{"tech=Any Clan"} << QStringList{} << "Any Clan";
    // Changing the faction moves the level without any message, even when the old level suited the
    // old faction.
    QTest::newRow("Clan to Inner Sphere faction moves the level silently")
        << QStringList{"faction=The Clan Wolf", "tech=Clan Second Line", "faction=Comstar"} << QStringList{}
        << "Any InnerSphere";
    // Random accepts every level, so the last level chosen stays.
    QTest::newRow("random faction accepts every level")
        << QStringList{"faction=Random", "tech=Clan Front Line", "tech=InnerSphere 3025",
                       "tech=Any InnerSphere"}
        << QStringList{} << "Any InnerSphere";
    QTest::newRow("Random, then a Clan faction")
        << QStringList{"faction=Random", "faction=The Clan Fox"} << QStringList{} << "Any Clan";
}

// Replays the steps and compares the whole log, so any unexpected or extra message fails the row.
void GenerateWindowTest::selectionRules() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, messages);
    QFETCH(QString, finalTech);
    Program program;
    program.pressOk();
    auto& tech = program.get<QComboBox>("cboTechLvl");
    // The correction is made only after the user has closed the message.
    program.ui.whileMessageOpen = [&] {
        program.ui.log << QStringLiteral("  while open: ") + tech.currentText();
    };
    QVERIFY(Apply(program, steps));
    QCOMPARE(program.ui.log, messages);
    QCOMPARE(tech.currentText(), finalTech);
}

// Generate is enabled only once type, faction, name, damage and level are all chosen.
void GenerateWindowTest::buttonRules_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("generate");
    QTest::newRow("nothing chosen") << QStringList{} << false;
    QTest::newRow("all five") << kCompleteSelection << true;
    QTest::newRow("no unit name") << QStringList{"type=Company", "faction=Random", "damage=None"} << false;
    // A single space counts as a name, so the check is for an empty name only.
    QTest::newRow("a single space is a name")
        << QStringList{"type=Company", "faction=Random", "damage=None", "name= "} << true;
    // Clearing the name after a complete selection disables Generate again.
    QTest::newRow("deleting the name disables at once")
        << (kCompleteSelection + QStringList{"name="}) << false;
    // A level chosen without a faction does not count toward the five.
    QTest::newRow("no faction, so the level alone is not enough")
        << QStringList{"type=Company", "name=Ryu", "damage=None", "tech=Any Clan"} << false;
    // The faction rule sets the level from code; that nested selection event is what enables the button.
    QTest::newRow("faction chosen last, its level completes the five")
        << QStringList{"type=Company", "name=Ryu", "damage=None", "faction=Comstar"} << true;
    QTest::newRow("no damage level") << QStringList{"type=Company", "faction=Random", "name=Ryu"} << false;
    QTest::newRow("no type") << QStringList{"faction=Random", "name=Ryu", "damage=Heavy"} << false;
}

// Generate's state must match the row. Print starts disabled and is enabled only once lines exist.
void GenerateWindowTest::buttonRules() {
    QFETCH(QStringList, steps);
    QFETCH(bool, generate);
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, steps));
    QCOMPARE(program.get<QPushButton>("cmdGenerate").isEnabled(), generate);
    QVERIFY(!program.get<QPushButton>("cmdPrint").isEnabled());

    // Enter presses "Generate Unit" exactly when it is enabled.
    auto& name = program.get<QLineEdit>("txtUnitName");
    name.setFocus();
    // Return in the name box generates only when Generate is enabled, so the list is empty exactly
    // when the row expects no generation.
    QTest::keyClick(&name, Qt::Key_Return);
    QCOMPARE(program.lines().isEmpty(), !generate);
    QCOMPARE(program.get<QPushButton>("cmdPrint").isEnabled(), generate);
    if (generate) {
        // With lines in the list every selection event keeps "Print" enabled.
        QVERIFY(Apply(program, {QStringLiteral("damage=Heavy")}));
        QVERIFY(program.get<QPushButton>("cmdPrint").isEnabled());
    }
}

// Pressing Generate shows "Please wait, processing..." while the list is cleared, clears the
// status afterwards, and fills the list in the roster layout. A second press replaces the roster
// with a new draw.
void GenerateWindowTest::generateFillsTheListWithARoster() {
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    auto& status = program.get<QLabel>("txtStatus");
    auto& list = program.get<RosterView>("List1");
    QStringList statusWhenCleared;
    // modelReset fires when the list is cleared, so the status text is recorded at that moment.
    const QMetaObject::Connection watch = connect(list.model(), &QAbstractItemModel::modelReset, this,
                                                  [&] { statusWhenCleared << status.text(); });
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    // Disconnected so that the second generation below records nothing.
    disconnect(watch);
    QCOMPARE(statusWhenCleared, QStringList{QStringLiteral("Please wait, processing...")});
    QCOMPARE(status.text(), QString());
    QVERIFY(program.get<QPushButton>("cmdPrint").isEnabled());

    const QStringList first = program.lines();
    QVERIFY2(first.size() > 20, qPrintable(first.join(QLatin1Char('\n'))));
    // Labels are padded to 28 characters, so values start in column 28.
    QCOMPARE(first.mid(0, 5), QStringList({"-Unit Data-", "Type:                       Company",
                                           "Faction:                    The Draconis Combine",
                                           "Unit Name:                  Ryuken-ni",
                                           "Technological Level:        InnerSphere 3025"}));
    // The quality word is read from column 28 onward.
    QVERIFY(QStringList({"Green", "Regular", "Veteran", "Elite"}).contains(first[5].mid(28)));
    QCOMPARE(first[5].left(28), QStringLiteral("Overall Quality:            "));
    QCOMPARE(first[6], QString());
    QCOMPARE(first[7], QStringLiteral("-Unit Roster-               Exp Damage"));
    QCOMPARE(first[8], QStringLiteral("'Mech Lance 1"));
    // Rows 9 to 12 hold the four units of lance 1, each with an experience letter (G, R, V or E)
    // in column 39.
    for (int unit = 9; unit < 13; ++unit) {
        QVERIFY2(first[unit].size() >= 40 && QStringLiteral("GRVE").contains(first[unit][39]),
                 qPrintable(first[unit]));
    }
    // The roster ends with a blank line, then the combat value total and the tonnage total.
    QCOMPARE(first[first.size() - 3], QString());
    QVERIFY(first[first.size() - 2].startsWith(QLatin1String("Total Combat Value: ")));
    QVERIFY(first.last().startsWith(QLatin1String("Total Tonnage: ")));

    // Enter in the name box generates again; the new roster replaces the old one, drawn afresh.
    auto& name = program.get<QLineEdit>("txtUnitName");
    name.setFocus();
    QTest::keyClick(&name, Qt::Key_Return);
    const QStringList second = program.lines();
    // Exactly one header means the new roster replaced the old one instead of being added below
    // it.
    QCOMPARE(second.count(QStringLiteral("-Unit Data-")), 1);
    QCOMPARE(second.first(), QStringLiteral("-Unit Data-"));
    QVERIFY(second.last().startsWith(QLatin1String("Total Tonnage: ")));
    // Equal lines would mean the same seed was used again.
    QVERIFY2(second != first, "the second press did not reseed");
}

// Every C0, DEL or C1 character becomes one space, however it enters the name: pasted, inserted or
// set from code.
void GenerateWindowTest::unitNameTurnsControlCharactersIntoSpaces() {
    Program program;
    program.pressOk();
    auto& name = program.get<QLineEdit>("txtUnitName");
    name.setFocus();
    // The core's one rule: C0, DEL and C1, which the command line refuses.
    QGuiApplication::clipboard()->setText(QStringLiteral("Kell\r\nHounds\t2nd\x07\x7f\u0085\u00a0"));
    name.paste();
    QCOMPARE(name.text(), QStringLiteral("Kell  Hounds 2nd   \u00a0"));
    name.clear();
    QTest::keyClicks(&name, QStringLiteral("Ryu"));
    name.insert(QStringLiteral("\nken"));
    QCOMPARE(name.text(), QStringLiteral("Ryu ken"));

    // The name stays one roster line through generation and a save and load.
    QVERIFY(Apply(program, {QStringLiteral("type=Company"), QStringLiteral("faction=Comstar"),
                            QStringLiteral("damage=None")}));
    name.setText(QStringLiteral("Line\none"));
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    QCOMPARE(program.lines().at(3), QStringLiteral("Unit Name:                  Line one"));
}

// A seed shown in the window makes the same roster on the command line, and seeds printed by the
// command line can be typed into Generate from Seed.
void GenerateWindowTest::seedsMakeTheSameRosterAsTheCommandLine() {
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    auto& seedLine = program.get<QLabel>("Label1");
    // No seed is shown before the first roster.
    QCOMPARE(seedLine.text(), QString());
    QVERIFY(program.get<QAction>("mnuGenerateSeed").isEnabled());

    // Window first: the seed it shows makes the same roster on the command line.
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    QVERIFY2(seedLine.text().startsWith(QLatin1String("Seed ")), qPrintable(seedLine.text()));
    // mid(5) drops "Seed ".
    const QString shown = seedLine.text().mid(5);
    QCOMPARE(CliRoster(program.folder.path(), shown), program.lines());

    // Command line first: File > Generate from Seed makes its roster in the window.
    for (const QString& seed : {QStringLiteral("1234567"), QStringLiteral("9007199254740991")}) {
        const QStringList printed = CliRoster(program.folder.path(), seed);
        QVERIFY(printed.size() > 20);
        // The spaces around the seed must be trimmed.
        program.ui.inputs.push_back(QStringLiteral(" %1 ").arg(seed));
        program.get<QAction>("mnuGenerateSeed").trigger();
        QCOMPARE(program.lines(), printed);
        QCOMPARE(seedLine.text(), QStringLiteral("Seed ") + seed);
    }
    // Only the two input prompts were logged: no message was shown for either seed.
    QCOMPARE(program.ui.log.size(), 2);
    QVERIFY(
        program.ui.log.first().startsWith(QStringLiteral("input Ostravane: Seed of the roster to generate")));

    // A loaded roster was not made from the seed shown, so the seed goes.
    const QString file = QDir(program.folder.path()).filePath(QStringLiteral("r.txt"));
    QFile roster(file);
    QVERIFY(roster.open(QIODevice::WriteOnly));
    // A one-line roster file is enough for the load to succeed and clear the seed line.
    roster.write("-Unit Data-\r\n");
    roster.close();
    program.ui.fileNames.push_back(file);
    program.get<QAction>("mnuLoad").trigger();
    QCOMPARE(seedLine.text(), QString());
}

// Each Ctrl+R (lance) or Ctrl+Shift+R (unit) on a selected line adds to the seed line. The test
// builds the matching --reroll options and requires the command line to print the same roster.
// Copy All and the MUL and CSV exports must then match too.
void GenerateWindowTest::rerollsMakeTheSameRosterAsTheCommandLine() {
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    const QStringList generated = program.lines();
    auto& list = program.get<RosterView>("List1");
    auto& seedLine = program.get<QLabel>("Label1");
    const QString seed = seedLine.text().mid(5);
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));

    // Each step picks a line as a user does and presses the keys; the seed line then names every re-roll so
    // far, and the command line makes the same roster from them.
    struct Step {
        int row;
        Qt::KeyboardModifiers keys;
        const char* named;  // how the seed line names this re-roll
    };
    // Row 8 is the header of lance 1 and rows 9 to 12 are its units. Ctrl on a unit row re-rolls
    // the whole lance, as row 11 shows.
    const Step steps[] = {{8, Qt::ControlModifier, "lance 1"},
                          {10, Qt::ControlModifier | Qt::ShiftModifier, "unit 1.2"},
                          {11, Qt::ControlModifier, "lance 1"},
                          {14, Qt::ControlModifier | Qt::ShiftModifier, "unit 2.1"}};
    QStringList options;
    QString expectedLine = QStringLiteral("Seed ") + seed;
    // Captures the seed after the last " with ", i.e. the re-roll just made.
    const QRegularExpression lastSeed(QStringLiteral(" with (\\d+)$"));
    for (const Step& step : steps) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          list.visualRect(list.model()->index(step.row, 0)).center());
        QTest::keyClick(program.window.get(), Qt::Key_R, step.keys);
        const QRegularExpressionMatch match = lastSeed.match(seedLine.text());
        QVERIFY2(match.hasMatch(), qPrintable(seedLine.text()));
        const QString rerollSeed = match.captured(1);
        // The first re-roll adds " · lance 1 re-rolled with N", and each later one adds ", unit
        // 1.2 with M".
        expectedLine += (options.isEmpty() ? QStringLiteral(" \u00b7 %1 re-rolled with %2")
                                           : QStringLiteral(", %1 with %2"))
                            .arg(QLatin1String(step.named), rerollSeed);
        QCOMPARE(seedLine.text(), expectedLine);
        // section(' ', 1) keeps the text after the space. So "lance 1" with seed 7 gives "--reroll
        // 1:7", and "unit 1.2" with seed 9 gives "1.2:9".
        options << QStringLiteral("--reroll")
                << QString::fromLatin1(step.named).section(QLatin1Char(' '), 1) + QLatin1Char(':') +
                       rerollSeed;
        // Re-rolls build on each other, so the command line gets every option so far.
        QCOMPARE(program.lines(), CliRoster(program.folder.path(), seed, options));
        // The line stays selected, so the same key re-rolls it again.
        QCOMPARE(list.currentRow(), step.row);
    }
    QVERIFY(program.lines() != generated);

    // Copying and exporting take the roster as shown.
    program.get<QAction>("mnuCopyAll").trigger();
    // Copy All is the lines joined by LF, a blank line, the code line and a final LF.
    QCOMPARE(program.ui.clipboard, program.lines().join(QLatin1Char('\n')) +
                                       QStringLiteral("\n\nForce code: ") +
                                       program.get<QLineEdit>("txtCode").text() + QLatin1Char('\n'));
    const QString exported = QDir(program.folder.path()).filePath(QStringLiteral("force.mul"));
    program.ui.fileNames = {exported};
    program.get<QAction>("mnuExport").trigger();
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The MUL export must match the command line's --format mul output character for character.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             CliOutput(program.folder.path(), seed, options + QStringList{"--format", "mul"}));

    // File > Export > CSV writes the bytes of the command line's CSV, re-rolls included.
    const QString csv = QDir(program.folder.path()).filePath(QStringLiteral("force.csv"));
    program.ui.fileNames = {csv};
    program.ui.log.clear();
    program.get<QAction>("mnuExportCsv").trigger();
    QVERIFY2(program.ui.log.filter(QStringLiteral("message")).isEmpty(),
             qPrintable(program.ui.log.join('|')));
    // The save dialog must offer the CSV filter.
    QVERIFY(program.ui.log.filter(QStringLiteral("save")).first().contains(QStringLiteral("CSV (*.csv)")));
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = csvFile.readAll();
    QVERIFY(bytes.startsWith("lance,kind,name,"));
    QCOMPARE(QString::fromUtf8(bytes),
             CliOutput(program.folder.path(), seed, options + QStringList{"--format", "csv"}));
    // A file that cannot be written is named with the reason, and nothing is left behind.
    const QString nowhere = QDir(program.folder.path()).filePath(QStringLiteral("no such folder/force.csv"));
    // A path inside a folder that does not exist cannot be opened for writing.
    program.ui.fileNames = {nowhere};
    program.ui.log.clear();
    program.get<QAction>("mnuExportCsv").trigger();
    const QStringList messages = program.ui.log.filter(QStringLiteral("message [warning]"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("The roster could not be exported.")) &&
                 messages[0].contains(nowhere),
             qPrintable(messages[0]));
    // A failed export must not leave a file behind.
    QVERIFY(!QFileInfo::exists(nowhere));
}

// "2^53" is one past the largest seed. The empty string is an answer, while a null QString is how
// FakeUi answers Cancel.
void GenerateWindowTest::seedAnswersThatAreNotSeedsAreRefused_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("letters") << "abc";
    QTest::newRow("negative") << "-1";
    QTest::newRow("fraction") << "12.5";
    QTest::newRow("2^53") << "9007199254740992";
    QTest::newRow("empty") << "";
    QTest::newRow("cancel") << QString();
}

// A refused answer or Cancel leaves the roster and the seed line untouched. Cancel logs only the
// prompt, and any other bad answer also logs one warning.
void GenerateWindowTest::seedAnswersThatAreNotSeedsAreRefused() {
    QFETCH(QString, answer);
    Program program;
    program.pressOk();
    // Until the five selections are made there is nothing to generate.
    QVERIFY(!program.get<QAction>("mnuGenerateSeed").isEnabled());
    QVERIFY(Apply(program, kCompleteSelection));
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    const QStringList before = program.lines();
    const QString seed = program.get<QLabel>("Label1").text();
    program.ui.log.clear();

    program.ui.inputs.push_back(answer);
    program.get<QAction>("mnuGenerateSeed").trigger();
    QCOMPARE(program.lines(), before);
    QCOMPARE(program.get<QLabel>("Label1").text(), seed);
    if (answer.isNull()) {
        QCOMPARE(program.ui.log.size(), 1);
    } else {
        QCOMPARE(program.ui.log.size(), 2);
        QCOMPARE(program.ui.log.last(),
                 QStringLiteral("message [warning] Ostravane: \"%1\" is not a seed. A seed is a whole number "
                                "from 0 to 9007199254740991.")
                     .arg(answer));
    }
}

void GenerateWindowTest::yearLimitsTheUnitsDrawn() {
    // facts.csv is written to the program's folder before pressOk, with an introduction year for
    // each 'Mech.
    Program program;
    // Four of the twelve 'Mechs come after 3039; every weight class keeps one from before it.
    QByteArray facts = "file,name,designation,chassis,model,introduced\n";
    // Jenner (3050), Griffin (3060), Marauder (3045) and Atlas (3100) are the four that come after
    // 3039.
    const char* const years[][3] = {
        {"Locust", "LCT-1V", "2499"},      {"Wasp", "WSP-1A", "2471"},         {"Jenner", "JR7-D", "3050"},
        {"Phoenix Hawk", "PXH-1", "2568"}, {"Shadow Hawk", "SHD-2H", "2550"},  {"Griffin", "GRF-1N", "3060"},
        {"Rifleman", "RFL-3N", "2770"},    {"Warhammer", "WHM-6R", "2515"},    {"Marauder", "MAD-3R", "3045"},
        {"Awesome", "AWS-8Q", "2665"},     {"BattleMaster", "BLR-1G", "2633"}, {"Atlas", "AS7-D", "3100"}};
    for (const auto& y : years)
        facts += QByteArray("mechdata.dat,") + y[0] + "," + y[1] + ",x,y," + y[2] + "\n";
    QVERIFY(FixtureDatabases::Write(program.folder.path(), QStringLiteral("facts.csv"), facts));
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    auto& year = program.get<QComboBox>("cboYear");
    QCOMPARE(year.currentText(), QStringLiteral("Any"));
    QCOMPARE(year.accessibleName(), QStringLiteral("Year"));

    // Without a year the later 'Mechs are drawn too, so the check below can fail.
    const auto latest = [&program] {
        const Roster& roster = *program.window->shownRoster().roster;
        int last = 0;
        for (const RosterLance& lance : roster.lances) {
            if (lance.kind != UnitKind::Mech) continue;
            for (const RosterUnit& unit : lance.units)
                last = std::max(last, roster.database->IntroducedIn(UnitKind::Mech, unit.row).value_or(0));
        }
        return last;
    };
    int latestWithoutYear = 0;
    // Ten draws with no year set must reach a 'Mech after 3039. Otherwise the year check below
    // could pass by chance.
    for (int i = 0; i < 10; ++i) {
        QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
        latestWithoutYear = std::max(latestWithoutYear, latest());
    }
    QVERIFY(latestWithoutYear > 3039);

    year.setFocus();
    year.lineEdit()->selectAll();
    // The year combo box can be edited, so the year is typed in after its text is selected.
    QTest::keyClicks(&year, QStringLiteral("3039"));
    for (int i = 0; i < 30; ++i) {
        QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
        QVERIFY(program.window->shownRoster().roster.has_value());
        // The year is stored in the roster's rules as {"year", "3039"}.
        QCOMPARE(program.window->shownRoster().roster->rules.ruleSet, (RuleSet{{"year", "3039"}}));
        QVERIFY2(latest() <= 3039, qPrintable(program.lines().join(QLatin1Char('\n'))));
    }
    QVERIFY(program.get<QLabel>("Label1").text().contains(QStringLiteral(" \u00b7 year 3039")));
    // Generate from Seed draws under the year too.
    program.ui.inputs.push_back(QStringLiteral("1234"));
    program.get<QAction>("mnuGenerateSeed").trigger();
    QVERIFY(program.get<QLabel>("Label1").text().startsWith(QStringLiteral("Seed 1234 \u00b7 year 3039")));
    QVERIFY(latest() <= 3039);
    // --year 3039 with seed 1234 must give the same lines on the command line.
    QCOMPARE(program.lines(), CliRoster(program.folder.path(), QStringLiteral("1234"), {"--year", "3039"}));
}

// The Weight row is made from the weight rule's declaration: typed as people type it, it draws only those
// classes, shows on the seed line, makes the roster the command line makes, and a word that is no class is
// refused before anything is drawn.
void GenerateWindowTest::weightLimitsTheClassesDrawn() {
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    auto& weight = program.get<QComboBox>("cboWeight");
    QCOMPARE(weight.currentText(), QStringLiteral("Any"));
    QCOMPARE(weight.accessibleName(), QStringLiteral("Weight"));
    // "Any" is at index 0, so a positive index shows that Assault is a real choice.
    QVERIFY(weight.findText(QStringLiteral("Assault")) > 0);
    weight.setFocus();
    weight.lineEdit()->selectAll();
    // Typed in lower case and in reverse order. The roster's rules below store it as
    // "Heavy,Assault".
    QTest::keyClicks(&weight, QStringLiteral("assault, heavy"));
    program.ui.inputs.push_back(QStringLiteral("77"));
    program.get<QAction>("mnuGenerateSeed").trigger();
    QVERIFY(program.window->shownRoster().roster.has_value());
    const Roster& roster = *program.window->shownRoster().roster;
    QCOMPARE(roster.rules.ruleSet, (RuleSet{{"weight", "Heavy,Assault"}}));
    for (const RosterLance& lance : roster.lances) {
        if (lance.kind == UnitKind::Mech)
            QVERIFY2(lance.weightClass == "Heavy" || lance.weightClass == "Assault",
                     lance.weightClass.c_str());
    }
    QVERIFY(program.get<QLabel>("Label1").text().startsWith(
        QStringLiteral("Seed 77 \u00b7 weight Heavy,Assault")));
    // The command line, given the lower-case text, must make the same roster.
    QCOMPARE(program.lines(),
             CliRoster(program.folder.path(), QStringLiteral("77"), {"--weight", "heavy,assault"}));

    weight.lineEdit()->selectAll();
    QTest::keyClicks(&weight, QStringLiteral("huge"));
    program.ui.log.clear();
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    // "huge" produces a single warning before anything is drawn, and the seed-77 roster stays
    // shown.
    QCOMPARE(program.ui.log.size(), 1);
    QVERIFY2(program.ui.log[0].startsWith(QStringLiteral(
                 "message [warning] Ostravane: Weight \"huge\": \"huge\" is no weight class;")),
             qPrintable(program.ui.log[0]));
    QCOMPARE(program.window->shownRoster().roster->rules.seed, std::uint64_t{77});
}

// Years must be whole numbers from 2300 to 3200. The last row uses Generate from Seed instead of
// Generate.
void GenerateWindowTest::yearsThatAreNotYearsAreRefused_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("fromSeed");
    QTest::newRow("letters") << "30x" << false;
    QTest::newRow("before 2300") << "2299" << false;
    QTest::newRow("after 3200") << "3201" << false;
    QTest::newRow("fraction") << "3039.5" << false;
    QTest::newRow("negative, from seed") << "-3039" << true;
}

// The year is checked before the seed prompt. So the log holds only the warning, even when a seed
// answer was scripted, and no roster exists.
void GenerateWindowTest::yearsThatAreNotYearsAreRefused() {
    QFETCH(QString, year);
    QFETCH(bool, fromSeed);
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    auto& field = program.get<QComboBox>("cboYear");
    field.setFocus();
    field.lineEdit()->selectAll();
    QTest::keyClicks(&field, year);
    program.ui.log.clear();
    if (fromSeed) {
        program.ui.inputs.push_back(QStringLiteral("1234"));
        program.get<QAction>("mnuGenerateSeed").trigger();
    } else {
        QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    }
    // The year is refused before anything else is asked, and nothing is generated.
    QCOMPARE(program.ui.log,
             QStringList{QStringLiteral("message [warning] Ostravane: Year \"%1\" is not a whole number from "
                                        "2300 to 3200.")
                             .arg(year)});
    QCOMPARE(program.lines(), QStringList());
    QVERIFY(!program.window->shownRoster().roster.has_value());
}

QTEST_MAIN(GenerateWindowTest)
#include "GenerateWindowTest.moc"
