/*
 * Checks how the roster window's lance and unit re-rolls, Clear and Undo Clear behave. It compares
 * snapshots of the list, the seed line under it and whether Undo is enabled. Each test builds a
 * Program, makes a roster with the shared complete selection and picks lines with real mouse
 * clicks. It then sends Ctrl+R and Ctrl+Z to the window, so the window is activated first for the
 * keys to reach its shortcuts. Loaded files, rosters made from a seed and an empty aerospace
 * database cover the cases where a re-roll has nothing to draw.
 */
#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "AppTestSupport.h"

using namespace ostravane;
using namespace ostravane::testing;

namespace {

// The list, the seed line under it and what Undo may do, as one value to compare.
struct Seen {
    QStringList lines;
    QString seedLine;
    bool canUndo;

    // The defaulted comparison checks all three fields, which lets QCOMPARE compare whole
    // snapshots.
    bool operator==(const Seen&) const = default;
};

Seen Look(const Program& program) {
    return {program.lines(), program.get<QLabel>("Label1").text(),
            program.get<QAction>("mnuUndoClear").isEnabled()};
}

// QCOMPARE prints a Seen through this overload on failure. It gives the line count, not the lines,
// to keep the message short.
char* toString(const Seen& seen) {
    return QTest::toString(
        QStringLiteral("%1 line(s), seed line \"%2\", undo %3")
            .arg(seen.lines.size())
            .arg(seen.seedLine, seen.canUndo ? QStringLiteral("on") : QStringLiteral("off")));
}

void Generate(const Program& program) {
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
}

// Makes the five choices, generates a roster and brings the window to the front, where the keys go.
bool StartWithRoster(const Program& program) {
    program.pressOk();
    if (!Apply(program, kCompleteSelection)) return false;
    Generate(program);
    program.window->activateWindow();
    // Returns whether the window became active; the keyboard shortcuts in these tests rely on it.
    return QTest::qWaitForWindowActive(program.window.get());
}

// Picks line `row` of the roster list with the mouse.
void Click(const Program& program, int row) {
    auto& list = program.get<RosterView>("List1");
    // Clicks the centre of the row's rectangle inside the viewport, so the selection changes as it
    // would for a user.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualRect(list.model()->index(row, 0)).center());
}

}  // namespace

// Re-rolls, Clear and Undo in the real window.
class RerollWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void rerollCommandsFollowTheSelectedLine();
    void undoTakesBackRerollsThenTheClear();
    void aLongSeedLineKeepsTheWindowAndShowsWholeAsATooltip();
    void aNewRosterAfterClearIsNeverUndoneAway_data();
    void aNewRosterAfterClearIsNeverUndoneAway();
    void anEmptyLanceSaysWhyItCannotBeRerolled();
};

void RerollWindowTest::rerollCommandsFollowTheSelectedLine() {
    Program program;
    auto& lance = program.get<QAction>("mnuRerollLance");
    auto& unit = program.get<QAction>("mnuRerollUnit");
    // Both re-rolls are off before any roster exists.
    QVERIFY(!lance.isEnabled());
    QVERIFY(!unit.isEnabled());
    QVERIFY(StartWithRoster(program));
    const int last = static_cast<int>(program.lines().size()) - 1;
    struct Case {
        int row;
        bool lance;
        bool unit;
    };
    // The header, a heading, a unit line, the next heading and the totals.
    const Case cases[] = {
        {1, false, false}, {8, true, false}, {9, true, true}, {13, true, false}, {last, false, false}};
    for (const Case& c : cases) {
        Click(program, c.row);
        QVERIFY2(lance.isEnabled() == c.lance && unit.isEnabled() == c.unit,
                 qPrintable(program.lines()[c.row]));
    }
    // A line without the selection is not the user's choice.
    Click(program, 9);
    // Clearing the selection with row 9 still current must turn the lance re-roll off.
    program.get<RosterView>("List1").clearSelection();
    QVERIFY(!lance.isEnabled());

    // A roster saved without its force code (by an older version) is text only: nothing in it can be drawn
    // again.
    const QString file = QDir(program.folder.path()).filePath(QStringLiteral("saved.txt"));
    // Two names: one for the save and one for the load after the file is cut.
    program.ui.fileNames = {file, file};
    program.get<QAction>("mnuSave").trigger();
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadWrite));
    QByteArray text = saved.readAll();
    // A saved file ends with a blank line, then "Force code: " and the txtCode text, then CRLF.
    QVERIFY(text.endsWith(
        "\r\n\r\n" + program.get<QLineEdit>("txtCode").text().prepend("Force code: ").toUtf8() + "\r\n"));
    // Cutting at the last "\r\n\r\nForce code: " plus 2 keeps one CRLF. "…Totals\r\n\r\nForce
    // code: X\r\n" becomes "…Totals\r\n".
    text.truncate(text.lastIndexOf("\r\n\r\nForce code: ") + 2);
    QVERIFY(saved.resize(0) && saved.write(text) == text.size());
    saved.close();
    program.get<QAction>("mnuLoad").trigger();
    // The loaded text still has more than 13 lines, so row 9 is again a unit line.
    QVERIFY(program.lines().size() > 13);
    Click(program, 9);
    QVERIFY(!lance.isEnabled());
    QVERIFY(!unit.isEnabled());
    const QStringList loaded = program.lines();
    // Ctrl+R on a text-only roster must leave the list as it was.
    QTest::keyClick(program.window.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(program.lines(), loaded);
}

void RerollWindowTest::undoTakesBackRerollsThenTheClear() {
    Program program;
    QVERIFY(StartWithRoster(program));
    std::vector<Seen> seen = {Look(program)};
    QVERIFY(!seen.back().canUndo);
    // Three re-rolls, each drawn with a seed of its own, then Clear.
    for (const auto& [row, keys] : {std::pair{8, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                    std::pair{10, Qt::ControlModifier | Qt::ShiftModifier},
                                    std::pair{14, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        Click(program, row);
        QTest::keyClick(program.window.get(), Qt::Key_R, keys);
        seen.push_back(Look(program));
        QVERIFY(seen.back().canUndo);
        // Each re-roll extends the previous seed line, so the new one starts with the old.
        QVERIFY2(seen.back().seedLine.startsWith(seen[seen.size() - 2].seedLine),
                 qPrintable(seen.back().seedLine));
    }
    program.get<QAction>("mnuClear").trigger();
    // Clear empties the list and the seed line but leaves Undo on.
    QCOMPARE(Look(program), (Seen{{}, QString(), true}));

    // Ctrl+Z goes back one step at a time, the seed line always with the list it describes.
    for (size_t step = seen.size(); step-- > 0;) {
        QTest::keyClick(program.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Look(program), seen[step]);
    }
    // One press more, with nothing left to undo, changes nothing, and the original roster can
    // still be exported.
    QTest::keyClick(program.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Look(program), seen.front());
    QVERIFY(program.get<QAction>("mnuExport").isEnabled());
}

void RerollWindowTest::aLongSeedLineKeepsTheWindowAndShowsWholeAsATooltip() {
    Program program;
    QVERIFY(StartWithRoster(program));
    auto& label = program.get<QLabel>("Label1");
    const QSize window = program.window->size();
    const auto tooltip = [&label] {
        // Sends the ToolTip help event a hover would send to the label's centre. It returns the
        // text shown, or an empty string when no tooltip appears.
        QHelpEvent event(QEvent::ToolTip, label.rect().center(), label.mapToGlobal(label.rect().center()));
        QApplication::sendEvent(&label, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tooltip(), QString());

    Click(program, 9);
    // Eight re-rolls of unit row 9 each add " with " to the seed line, making it wider than the
    // label.
    for (int i = 0; i < 8; ++i) QTest::keyClick(program.window.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(label.text().count(QStringLiteral(" with ")), 8);
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) > label.width());
    // The window keeps its size, and the tooltip gives the whole seed line.
    QCOMPARE(program.window->size(), window);
    QCOMPARE(tooltip(), label.text());
}

void RerollWindowTest::aNewRosterAfterClearIsNeverUndoneAway_data() {
    // The four ways of making a new roster while a Clear could still be undone.
    QTest::addColumn<QString>("making");
    QTest::newRow("Generate to Budget") << "budget";
    QTest::newRow("Generate Unit") << "generate";
    QTest::newRow("Generate from Seed") << "seed";
    QTest::newRow("Load") << "load";
}

void RerollWindowTest::aNewRosterAfterClearIsNeverUndoneAway() {
    QFETCH(QString, making);
    Program program;
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    Generate(program);
    const Seen cleared = Look(program);
    // A one-line text file for the "load" case, written before Clear so every case starts from the
    // same state.
    const QString file = QDir(program.folder.path()).filePath(QStringLiteral("other.txt"));
    QFile other(file);
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("another roster\r\n") > 0);
    other.close();
    program.get<QAction>("mnuClear").trigger();
    QVERIFY(program.get<QAction>("mnuUndoClear").isEnabled());

    if (making == QLatin1String("budget")) {
        // So wide a budget takes the first roster tried.
        program.ui.dialogs = {[](QDialog& dialog) {
            Get<QDoubleSpinBox>(dialog, "txtMinCV").setValue(0);
            Get<QDoubleSpinBox>(dialog, "txtMaxCV").setValue(1e6);
            Get<QPushButton>(dialog, "cmdOk").click();
            return dialog.result();
        }};
        program.get<QAction>("mnuBudget").trigger();
    } else if (making == QLatin1String("generate")) {
        Generate(program);
    } else if (making == QLatin1String("seed")) {
        program.ui.inputs = {QStringLiteral("4711")};
        program.get<QAction>("mnuGenerateSeed").trigger();
    } else {
        program.ui.fileNames = {file};
        program.get<QAction>("mnuLoad").trigger();
    }
    const Seen made = Look(program);
    QVERIFY(!made.lines.isEmpty());
    QVERIFY(made.lines != cleared.lines);
    // A new roster ends the chance to undo the Clear, whichever way it was made.
    QVERIFY(!made.canUndo);
    if (making == QLatin1String("load")) {
        // A loaded text roster has no seed, so its seed line is empty.
        QCOMPARE(made.seedLine, QString());
    } else {
        QVERIFY2(made.seedLine.startsWith(QStringLiteral("Seed ")) && made.seedLine != cleared.seedLine,
                 qPrintable(made.seedLine));
    }

    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    // Ctrl+Z after the new roster must leave it in place.
    QTest::keyClick(program.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Look(program), made);
    // The seed line goes on describing the roster shown: its seed makes it again.
    if (making != QLatin1String("load")) {
        // Takes the seed from the seed line: "Seed 4711: …" loses its first five characters and is
        // cut at the first colon, leaving "4711".
        const QString seed = made.seedLine.mid(5).section(QLatin1Char(':'), 0, 0);
        program.ui.inputs = {seed};
        program.get<QAction>("mnuGenerateSeed").trigger();
        QCOMPARE(program.lines(), made.lines);
    }
}

void RerollWindowTest::anEmptyLanceSaysWhyItCannotBeRerolled() {
    // No fighters at all: every aerospace lance says it could not be filled.
    FixtureDatabases databases;
    // With the aerospace database empty, an aerospace lance has no units to draw from.
    databases.aero.clear();
    Program program(databases);
    program.pressOk();
    QVERIFY(Apply(program, kCompleteSelection));
    int row = -1;
    // Tries seeds 0 to 99 until one gives an "Aerospace Lance 1" heading, and fails the test if
    // none does.
    for (int seed = 0; row < 0; ++seed) {
        QVERIFY2(seed < 100, "no roster with an aerospace lance");
        program.ui.inputs = {QString::number(seed)};
        program.get<QAction>("mnuGenerateSeed").trigger();
        row = static_cast<int>(program.lines().indexOf(QStringLiteral("Aerospace Lance 1")));
    }
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    const Seen before = Look(program);
    // The line after the heading belongs to the empty lance. It enables the lance re-roll but not
    // the unit re-roll.
    Click(program, row + 1);
    QVERIFY(program.get<QAction>("mnuRerollLance").isEnabled());
    QVERIFY(!program.get<QAction>("mnuRerollUnit").isEnabled());
    program.ui.log.clear();
    QTest::keyClick(program.window.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(program.ui.log.size(), 1);
    // The warning names the lance and ends with the trimmed text of the clicked line.
    QVERIFY2(
        program.ui.log[0].startsWith(
            QStringLiteral("message [warning] Ostravane: Nothing was re-rolled: lance ")) &&
            program.ui.log[0].endsWith(QStringLiteral("(Aerospace Lance 1) has no units to draw again: %1.")
                                           .arg(before.lines[row + 1].trimmed())),
        qPrintable(program.ui.log[0]));
    // Nothing changes: the same list and seed line, and Undo stays as it was.
    QCOMPARE(Look(program), before);
}

QTEST_MAIN(RerollWindowTest)
#include "RerollWindowTest.moc"
