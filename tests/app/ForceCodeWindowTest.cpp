/*
 * Qt Test cases for the force code: the "OV1-" text that the window shows for a roster. The cases
 * check that the code can be copied and turned back into the same roster, that saving and loading
 * keep a roster live, that an edited or older saved roster loads as text only, and that a code
 * made from other unit data still generates but warns. Each case starts from
 * StartWithRerolledRoster, which leaves a generated roster with two re-rolls. The FakeUi in
 * program.ui scripts the input box, file dialogs and clipboard, and logs each request.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "AppTestSupport.h"
#include "reroll/Reroll.h"

using namespace ostravane;
using namespace ostravane::testing;

namespace {

// Makes the five choices, generates a roster, re-rolls a lance and a unit of it, and brings the window to the
// front, where the keys go.
bool StartWithRerolledRoster(const Program& program) {
    // Returns false as soon as a step fails, so a test can QVERIFY the whole setup in one call.
    program.pressOk();
    if (!Apply(program, kCompleteSelection)) return false;
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
    // Key presses only reach an active window, so the setup waits for activation before pressing
    // any keys.
    program.window->activateWindow();
    if (!QTest::qWaitForWindowActive(program.window.get())) return false;
    auto& list = program.get<RosterView>("List1");
    // Row 8 with Ctrl re-rolls lance 1, and row 14 with Ctrl+Shift re-rolls unit 2.1, as in
    // GenerateWindowTest's table.
    for (const auto& [row, keys] : {std::pair{8, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                    std::pair{14, Qt::ControlModifier | Qt::ShiftModifier}}) {
        // Clicking the centre of the row's rectangle selects it, as a user's click would.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          list.visualRect(list.model()->index(row, 0)).center());
        QTest::keyClick(program.window.get(), Qt::Key_R, keys);
    }
    // Succeeds only when a roster is shown and both key presses were recorded as re-rolls.
    return program.window->shownRoster().roster && program.window->shownRoster().roster->rerolls.size() == 2;
}

// Label1 holds the seed line, e.g. "Seed 42 · lance 1 re-rolled with 7".
QString SeedLine(const Program& program) { return program.get<QLabel>("Label1").text(); }

}  // namespace

class ForceCodeWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void theCodeIsCopiedAndMakesTheSameRosterAgain();
    void aSavedRosterLoadsLiveAndRerollsLikeTheOriginal();
    void anEditedOrOldRosterLoadsAsText();
    void otherUnitDataIsSaid();
};

// Copy Force Code copies exactly the shown code. Pasting it into Generate from Code rebuilds the
// same lines and seed line, re-rolls included, and a one-character slip is refused.
void ForceCodeWindowTest::theCodeIsCopiedAndMakesTheSameRosterAgain() {
    Program program;
    auto& code = program.get<QLineEdit>("txtCode");
    auto& copyCode = program.get<QAction>("mnuCopyCode");
    // Copy Force Code is disabled until a roster exists.
    QVERIFY(!copyCode.isEnabled());
    QVERIFY(StartWithRerolledRoster(program));
    const QStringList lines = program.lines();
    const QString seedLine = SeedLine(program);
    // Shown read-only, for mouse and keyboard to select, under its own name.
    QVERIFY2(code.text().startsWith(QStringLiteral("OV1-")), qPrintable(code.text()));
    QVERIFY(code.isReadOnly());
    QCOMPARE(code.accessibleName(), QStringLiteral("Force code"));
    code.setFocus();
    // Ctrl+A still selects in a read-only line edit, so a user can copy by hand.
    QTest::keyClick(&code, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(code.selectedText(), code.text());

    QVERIFY(copyCode.isEnabled());
    copyCode.trigger();
    QCOMPARE(program.ui.clipboard, code.text());
    const QString copied = program.ui.clipboard;
    // Copy All ends with the code line.
    program.get<QAction>("mnuCopyAll").trigger();
    // Copy All must end with a newline, "Force code: ", the code and a newline.
    QVERIFY2(program.ui.clipboard.endsWith(QStringLiteral("\nForce code: ") + copied + QStringLiteral("\n")),
             qPrintable(program.ui.clipboard.right(80)));

    program.get<QAction>("mnuClear").trigger();
    QVERIFY(program.lines().isEmpty());
    QCOMPARE(code.text(), QString());
    QVERIFY(!copyCode.isEnabled());
    // Pasted as people paste: lower case, spaces around.
    program.ui.inputs = {QStringLiteral("  ") + copied.toLower() + QStringLiteral(" ")};
    program.get<QAction>("mnuGenerateCode").trigger();
    QCOMPARE(program.lines(), lines);
    QCOMPARE(SeedLine(program), seedLine);
    QCOMPARE(code.text(), copied);

    // A slip is refused with the reason, and the roster shown stays.
    QString slipped = copied;
    // Index 6 is the third character after "OV1-". Swapping A and B there always changes the code.
    slipped[6] = slipped[6] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    program.ui.log.clear();
    program.ui.inputs = {slipped};
    program.get<QAction>("mnuGenerateCode").trigger();
    QCOMPARE(program.lines(), lines);
    // Two log entries: the input prompt and the warning. Nothing else was asked.
    QCOMPARE(program.ui.log.size(), 2);
    QCOMPARE(
        program.ui.log.last(),
        QStringLiteral("message [warning] Ostravane: \"%1\" is not a force code: the code does not check: a "
                       "character is mistyped, missing or extra.")
            .arg(slipped));
}

// After a save and a load, the roster is live again: export is enabled, and a further re-roll
// gives the same result as replaying that re-roll on the roster from before the save.
void ForceCodeWindowTest::aSavedRosterLoadsLiveAndRerollsLikeTheOriginal() {
    Program program;
    QVERIFY(StartWithRerolledRoster(program));
    // A copy taken before saving, for replaying the later re-roll.
    Roster original = *program.window->shownRoster().roster;
    const QStringList lines = program.lines();
    const QString code = program.get<QLineEdit>("txtCode").text();
    const QString file = QDir(program.folder.path()).filePath(QStringLiteral("saved.txt"));
    // The first name answers the save dialog and the second the load dialog.
    program.ui.fileNames = {file, file};
    program.get<QAction>("mnuSave").trigger();
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file ends with a blank line and the code line, all with CR LF.
    QVERIFY(saved.readAll().endsWith("\r\n\r\nForce code: " + code.toUtf8() + "\r\n"));

    program.get<QAction>("mnuClear").trigger();
    program.ui.log.clear();
    program.get<QAction>("mnuLoad").trigger();
    QCOMPARE(program.lines(), lines);
    QCOMPARE(program.get<QLineEdit>("txtCode").text(), code);
    QVERIFY(program.get<QAction>("mnuExport").isEnabled());
    // No message of any kind may be logged during the load.
    QVERIFY2(!program.ui.log.join(QLatin1Char('\n')).contains(QStringLiteral("message")),
             qPrintable(program.ui.log.join(QLatin1Char('\n'))));

    // Re-rolled as the original would be by the same re-roll.
    auto& list = program.get<RosterView>("List1");
    // Ctrl on unit row 9 re-rolls its lance, lance 1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualRect(list.model()->index(9, 0)).center());
    QTest::keyClick(program.window.get(), Qt::Key_R, Qt::ControlModifier);
    const Roster& rerolled = *program.window->shownRoster().roster;
    // Three re-rolls: the two that were saved, plus this one.
    QCOMPARE(rerolled.rerolls.size(), 3u);
    // The last re-roll record is replayed on the copy. The test expects a result that converts to
    // false, and then lines equal to the loaded roster's.
    QVERIFY(!ApplyReroll(original, rerolled.rerolls.back()));
    QCOMPARE(rerolled.lines, original.lines);
    QVERIFY(program.lines() != lines);
}

// A saved file whose line, code or code line was changed loads as plain text. All its lines are
// shown, export stays disabled and the code box stays empty. An informing message appears only
// when a code was present.
void ForceCodeWindowTest::anEditedOrOldRosterLoadsAsText() {
    Program program;
    QVERIFY(StartWithRerolledRoster(program));
    const QString file = QDir(program.folder.path()).filePath(QStringLiteral("saved.txt"));
    program.ui.fileNames = {file};
    program.get<QAction>("mnuSave").trigger();
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file is closed here so it can be reopened for writing in each case below.
    const QByteArray text = saved.readAll();
    saved.close();

    struct Case {
        const char* what;
        QByteArray text;
        QString message;  // empty: none
    };
    QByteArray edited = text;
    // "Ryuken-go" has the same 9 characters as "Ryuken-ni", so only the unit-name line changes and
    // the code no longer matches it.
    edited.replace(edited.indexOf("Ryuken-ni"), 9, "Ryuken-go");
    QByteArray badCode = text;
    // One character of the code mistyped.
    const qsizetype slip = badCode.lastIndexOf("Force code: OV1-") + 19;
    badCode[slip] = badCode[slip] == 'A' ? 'B' : 'A';
    const QString asText = QStringLiteral(
        "so the roster is loaded as text: it cannot be re-rolled or exported, but Generate from Code may "
        "still "
        "make a roster from its code.");
    // A message text that is empty means that no message is expected.
    const Case cases[] = {
        {"a line edited", edited,
         QStringLiteral("This roster's force code makes another roster with the unit data loaded now, ") +
             asText},
        {"the code edited", badCode,
         QStringLiteral("The force code at the end of this file cannot be read (the code does not check: a "
                        "character is mistyped, missing or extra), ") +
             asText},
        {"no code (an older roster)", text.left(text.lastIndexOf("\r\n\r\nForce code: ") + 2), QString()},
    };
    for (const Case& c : cases) {
        // Truncate makes each case overwrite the same file completely.
        QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
        saved.write(c.text);
        saved.close();
        program.ui.log.clear();
        program.ui.fileNames = {file};
        program.get<QAction>("mnuLoad").trigger();
        // Every line of the file is shown, the code line included; nothing can be re-rolled or exported.
        QCOMPARE(program.lines().join(QLatin1Char('\n')).toUtf8() + "\n",
                 QByteArray(c.text).replace("\r\n", "\n"));
        QVERIFY2(!program.get<QAction>("mnuExport").isEnabled(), c.what);
        QCOMPARE(program.get<QLineEdit>("txtCode").text(), QString());
        const QString last = program.ui.log.last();
        // An older roster loads without a code and without any message.
        if (c.message.isEmpty()) {
            QVERIFY2(!last.startsWith(QStringLiteral("message")), qPrintable(last));
        } else {
            QCOMPARE(last, QStringLiteral("message [information] Ostravane: ") + c.message);
        }
    }
}

// Adding a user fighter changes the unit data, so an older code still generates a roster of the
// same length but warns that the roster may differ.
void ForceCodeWindowTest::otherUnitDataIsSaid() {
    QTemporaryDir user;
    QVERIFY(user.isValid());
    // The user folder is created empty, then given a fighter file after the first roster is made.
    Program program(FixtureDatabases(), user.path());
    QVERIFY(StartWithRerolledRoster(program));
    const QStringList lines = program.lines();
    const QString code = program.get<QLineEdit>("txtCode").text();

    // The user adds a fighter of their own: the same code still makes a roster, and says it may differ.
    QFile fighters(QDir(user.path()).filePath(QStringLiteral("aerodata.dat")));
    QVERIFY(fighters.open(QIODevice::WriteOnly));
    fighters.write("\"Homemade\",\"Light\",\"Inner Sphere 3025\"\r\n");
    fighters.close();
    // Reloads the tables so the new fighter row is read before the code is used.
    program.window->ReloadTables();
    program.ui.log.clear();
    program.ui.inputs = {code};
    program.get<QAction>("mnuGenerateCode").trigger();
    QCOMPARE(program.lines().size(), lines.size());
    QCOMPARE(
        program.ui.log.last(),
        QStringLiteral("message [warning] Ostravane: The roster was generated, but this code was made with "
                       "other unit data: the roster may differ."));
    // The roster made now carries the code of the data it was drawn from.
    QVERIFY(program.get<QLineEdit>("txtCode").text() != code);
}

QTEST_MAIN(ForceCodeWindowTest)
#include "ForceCodeWindowTest.moc"
