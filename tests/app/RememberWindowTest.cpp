/*
 * Qt Test cases that drive the real main window through a Program from AppTestSupport. They check
 * when export and budget search are offered, what they write, and what the window remembers in
 * QSettings: selections, font, position, budget bounds and measure, recent rosters and last
 * folders. Answers are queued in program.ui: file names for file dialogs, texts for input prompts,
 * and handlers for custom dialogs. The log it keeps of each dialog and message shown is what most
 * checks read. Settings written by one Program are read back by another in the same test.
 */
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QXmlStreamReader>

#include "AppTestSupport.h"
#include "budget/Budget.h"

using namespace ostravane;
using namespace ostravane::testing;

namespace {

// Makes the five selections as a user does.
bool SelectAll(const Program& program, const QString& name = QStringLiteral("Ryuken-ni")) {
    auto& field = program.get<QLineEdit>("txtUnitName");
    field.setFocus();
    field.selectAll();
    // Backspace over the selected text clears any remembered name, so the typed name replaces it
    // instead of joining it.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, name);
    // The && chain stops at the first Pick that returns false and makes the helper return false.
    // Each caller wraps it in QVERIFY.
    return Pick(program.get<QComboBox>("cboUnitType"), QStringLiteral("Company")) &&
           Pick(program.get<QComboBox>("cboFaction"), QStringLiteral("The Draconis Combine")) &&
           Pick(program.get<QComboBox>("cboUDam"), QStringLiteral("Heavy")) &&
           Pick(program.get<QComboBox>("cboTechLvl"), QStringLiteral("InnerSphere 3025"));
}

void Generate(const Program& program) {
    QTest::mouseClick(&program.get<QPushButton>("cmdGenerate"), Qt::LeftButton);
}

QString InFolder(const Program& program, const QString& name) {
    // Builds paths inside the program's own folder, so saves and exports land there and not in the
    // working directory.
    return QDir(program.folder.path()).filePath(name);
}

// The number of unit lines in the roster list: lines that carry an experience letter in column 40.
int UnitLines(const Program& program) {
    int units = 0;
    for (const QString& line : program.lines()) {
        // Index 39 is column 40 counted from 1. A line shorter than 40 characters yields a null
        // QChar, and the size test on the next line rules it out.
        const QChar letter = line.size() > 39 ? line.at(39) : QChar();
        // The bool adds 0 or 1. A 45-character line with a space at index 38 and 'V' at index 39
        // counts one. The same line with 'V' at index 38 counts none.
        units +=
            line.size() > 39 && QStringLiteral("GRVE").contains(letter) && line.at(38) == QLatin1Char(' ');
    }
    return units;
}

// Sets both bounds of the budget dialog (and its measure, when one is given: 0 combat value, 1 battle value,
// 2 point value) and presses the button named `button`. `shown` hears the bounds and the measure it opened
// with.
std::function<int(QDialog&)> AnswerBudget(double low, double high, const char* button = "cmdOk",
                                          QList<double>* shown = nullptr, int measure = -1) {
    // Captures by value, including the `shown` pointer, so the list it points to must still exist
    // when the dialog opens.
    return [=](QDialog& dialog) {
        auto& min = Get<QDoubleSpinBox>(dialog, "txtMinCV");
        auto& max = Get<QDoubleSpinBox>(dialog, "txtMaxCV");
        auto& measures = Get<QComboBox>(dialog, "cboMeasure");
        // Records the values before anything is changed, so `shown` holds the dialog's opening
        // state: minimum, maximum, then measure index.
        if (shown != nullptr) *shown << min.value() << max.value() << measures.currentIndex();
        // The default of -1 leaves the measure the dialog opened with.
        if (measure >= 0) measures.setCurrentIndex(measure);
        min.setValue(low);
        max.setValue(high);
        auto& press = Get<QPushButton>(dialog, button);
        // A disabled button is not clicked; the handler reports Rejected as a user who could only
        // cancel would.
        if (!press.isEnabled()) return static_cast<int>(QDialog::Rejected);
        press.click();
        // The clicked button's handler has set the dialog's result, which becomes the answer to
        // the window's exec.
        return dialog.result();
    };
}

}  // namespace

class RememberWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void exportIsOfferedOnlyForAGeneratedRoster();
    void exportWritesTheUnitListAndNamesItsProblems();
    void budgetFindsARosterAndRemembersItsBounds();
    void budgetDialogRefusesReversedBounds();
    void budgetSearchCanBeCancelled();
    void budgetSearchTakesTheOldSeedLinesTooltipAway();
    void selectionsFontAndPositionAreRemembered();
    void rememberedSelectionsGoThroughTheRules();
    void damagedSettingsAreIgnored();
    void recentRostersKeepTheLastEight();
    void aMissingRecentRosterIsTakenOff();
    void fileDialogsOpenInTheLastFolder();
};

void RememberWindowTest::exportIsOfferedOnlyForAGeneratedRoster() {
    Program program;
    program.pressOk();
    QCOMPARE(program.get<QMenu>("mnuExportMenu").title(), QStringLiteral("E&xport"));
    QCOMPARE(program.get<QAction>("mnuExport").text(), QStringLiteral("&MegaMek Unit List\u2026"));
    QCOMPARE(program.get<QAction>("mnuExportCsv").text(), QStringLiteral("&CSV\u2026"));
    // Both formats are offered together or not at all.
    struct {
        Program& program;
        bool isEnabled() const {
            const bool list = program.get<QAction>("mnuExport").isEnabled();
            if (program.get<QAction>("mnuExportCsv").isEnabled() != list) qFatal("the two exports disagree");
            return list;
        }
    } exportAction{program};
    QCOMPARE(program.get<QAction>("mnuBudget").text(), QStringLiteral("Generate to &Budget\u2026"));
    QVERIFY(!exportAction.isEnabled());
    // Budget search needs all five selections, not a generated roster, so it turns on after
    // SelectAll and before Generate.
    QVERIFY(!program.get<QAction>("mnuBudget").isEnabled());
    QVERIFY(SelectAll(program));
    QVERIFY(program.get<QAction>("mnuBudget").isEnabled());
    Generate(program);
    QVERIFY(exportAction.isEnabled());
    // Clear turns the exports off and Undo Clear brings them back with the roster.
    program.get<QAction>("mnuClear").trigger();
    QVERIFY(!exportAction.isEnabled());
    program.get<QAction>("mnuUndoClear").trigger();
    QVERIFY(exportAction.isEnabled());

    // A saved roster comes back live from its force code; text without one has no structure to export.
    Generate(program);
    const QString file = InFolder(program, QStringLiteral("saved.txt"));
    // Two names are queued: the first answers the save dialog and the second the load that
    // follows.
    program.ui.fileNames = {file, file};
    program.get<QAction>("mnuSave").trigger();
    QVERIFY(exportAction.isEnabled());
    program.get<QAction>("mnuLoad").trigger();
    QVERIFY(exportAction.isEnabled());
    QFile text(file);
    // Overwrites the saved roster with a single line and no force code, so the load below brings
    // back text only.
    QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    text.write("-Unit Data-\r\n");
    text.close();
    program.ui.fileNames = {file};
    program.get<QAction>("mnuLoad").trigger();
    QVERIFY(!exportAction.isEnabled());
    // The selections still allow a budget search after a load.
    QVERIFY(program.get<QAction>("mnuBudget").isEnabled());
}

void RememberWindowTest::exportWritesTheUnitListAndNamesItsProblems() {
    Program program;
    program.pressOk();
    // The leading "../" checks how the suggested file name is made; the log below expects it to
    // begin "_Ryuken-ni-".
    QVERIFY(SelectAll(program, QStringLiteral("../Ryuken-ni")));
    Generate(program);
    // Clears the log so only the two entries from the export are counted.
    program.ui.log.clear();
    const QString file = InFolder(program, QStringLiteral("force.mul"));
    program.ui.fileNames = {file};
    program.get<QAction>("mnuExport").trigger();

    QCOMPARE(program.ui.log.size(), 2);
    // The suggested name is the unit name made safe, then the seed.
    QVERIFY2(program.ui.log[0].startsWith(
                 QStringLiteral("save dialog [MegaMek unit list (*.mul);;All Files (*)] at '_Ryuken-ni-")),
             qPrintable(program.ui.log[0]));
    QVERIFY(program.ui.log[0].endsWith(QStringLiteral(".mul'")));
    // The fixture folder has no fact table, so MegaMek names are unknown and the user is told.
    QVERIFY(program.ui.log[1].startsWith(
        QStringLiteral("message [warning] Ostravane: The unit list was written")));
    QVERIFY(program.ui.log[1].contains(QStringLiteral("facts.csv")));
    QVERIFY(program.ui.log[1].contains(QStringLiteral("MegaMek may not know")));

    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Counts <entity> start elements while reading the file to its end. A parse error stops the
    // count, and the hasError check below reports it.
    QXmlStreamReader reader(&written);
    int entities = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("entity")) ++entities;
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(entities, UnitLines(program));
    QVERIFY(entities > 0);
    // The export's folder is remembered under its own key, folders/export.
    QCOMPARE(QSettings().value(QStringLiteral("folders/export")).toString(), program.folder.path());

    // A file that cannot be written is reported with its name.
    program.ui.log.clear();
    // The folder in this path does not exist, so the write fails.
    const QString blocked = InFolder(program, QStringLiteral("no-such-folder/force.mul"));
    program.ui.fileNames = {blocked};
    program.get<QAction>("mnuExport").trigger();
    QCOMPARE(program.ui.log.size(), 2);
    // The message gives the path with native separators, then ": " and the reason.
    QVERIFY(program.ui.log[1].startsWith(
        QStringLiteral("message [warning] Ostravane: The unit list could not be exported.\n%1: ")
            .arg(QDir::toNativeSeparators(blocked))));
}

void RememberWindowTest::budgetFindsARosterAndRemembersItsBounds() {
    Program program;
    program.pressOk();
    QVERIFY(SelectAll(program));
    QList<double> shown;
    program.ui.dialogs = {AnswerBudget(0, 1e6, "cmdOk", &shown)};
    program.get<QAction>("mnuBudget").trigger();
    // The first opening in this Program shows bounds 0 and 0 with measure index 0.
    QCOMPARE(shown, QList<double>({0, 0, 0}));
    // Every roster meets so wide a budget, so the first seed drawn is the one.
    const QString label = program.get<QLabel>("Label1").text();
    QVERIFY2(
        label.startsWith(QStringLiteral("Seed ")) && label.endsWith(QStringLiteral("found after 1 rosters")),
        qPrintable(label));
    QVERIFY(UnitLines(program) > 0);
    QVERIFY(program.get<QAction>("mnuExport").isEnabled());

    shown.clear();
    // The second run is cancelled. It opens at the bounds last used, 0 and 1e6, and leaves the
    // roster untouched.
    program.ui.dialogs = {AnswerBudget(5, 6, "cmdCancel", &shown)};
    const QStringList before = program.lines();
    program.get<QAction>("mnuBudget").trigger();
    QCOMPARE(shown, QList<double>({0, 1e6, 0}));
    QCOMPARE(program.lines(), before);

    // The bounds are remembered for the next run.
    QCOMPARE(QSettings().value(QStringLiteral("budget/max")).toDouble(), 1e6);

    // A point-value budget: the fixture has no fact table, so every force's point value is 0 and meets a
    // budget of 0 alone. The measure is remembered with the bounds.
    shown.clear();
    // Measure index 2 is point value.
    program.ui.dialogs = {AnswerBudget(0, 0, "cmdOk", &shown, 2)};
    program.get<QAction>("mnuBudget").trigger();
    const QString found = program.get<QLabel>("Label1").text();
    QVERIFY2(found.contains(QStringLiteral(": total point value 0, found after 1 rosters")),
             qPrintable(found));
    // The measure is stored as its text, not as its combo index.
    QCOMPARE(QSettings().value(QStringLiteral("budget/measure")).toString(), QStringLiteral("point value"));
    shown.clear();
    program.ui.dialogs = {AnswerBudget(0, 0, "cmdCancel", &shown)};
    program.get<QAction>("mnuBudget").trigger();
    // Reopened after the point-value run, the dialog shows bounds 0 and 0 and measure 2.
    QCOMPARE(shown, QList<double>({0, 0, 2}));
}

void RememberWindowTest::budgetDialogRefusesReversedBounds() {
    Program program;
    program.pressOk();
    QVERIFY(SelectAll(program));
    bool okEnabled = true;
    program.ui.dialogs = {[&okEnabled](QDialog& dialog) {
        // A minimum of 10 above a maximum of 9 must disable OK. The handler reads that state and
        // then rejects.
        Get<QDoubleSpinBox>(dialog, "txtMinCV").setValue(10);
        Get<QDoubleSpinBox>(dialog, "txtMaxCV").setValue(9);
        okEnabled = Get<QPushButton>(dialog, "cmdOk").isEnabled();
        return static_cast<int>(QDialog::Rejected);
    }};
    program.get<QAction>("mnuBudget").trigger();
    QVERIFY(!okEnabled);
    // With the dialog rejected, no roster is drawn and no bound is stored.
    QVERIFY(program.lines().isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("budget/min")));
}

void RememberWindowTest::budgetSearchCanBeCancelled() {
    Program program;
    program.pressOk();
    QVERIFY(SelectAll(program));
    Generate(program);
    const QStringList before = program.lines();
    const QString seedBefore = program.get<QLabel>("Label1").text();
    program.ui.log.clear();

    // No roster comes near so large a total: left alone, the search runs all its tries and then says so.
    program.ui.dialogs = {AnswerBudget(9e6, 1e7)};
    int triedWhenCancelled = -1;
    QTimer user;
    // The search runs a modal loop, so this 5 ms timer still fires while it is under way. It acts
    // as a user watching the progress dialog.
    connect(&user, &QTimer::timeout, this, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(TopLevel("frmBudgetProgress"));
        // The triedWhenCancelled guard makes the click happen once, even if the dialog stays
        // visible for a few more ticks.
        if (progress == nullptr || !progress->isVisible() || triedWhenCancelled >= 0) return;
        QVERIFY(progress->isModal());
        // The progress value is the number of rosters tried so far.
        triedWhenCancelled = progress->value();
        QTest::mouseClick(&Get<QPushButton>(*progress, "cmdCancel"), Qt::LeftButton);
    });
    user.start(5);
    program.get<QAction>("mnuBudget").trigger();
    user.stop();

    QVERIFY(triedWhenCancelled >= 0);
    // Fewer tries than kBudgetMaxTries shows the cancel came before the search ran out on its own.
    QVERIFY(triedWhenCancelled < kBudgetMaxTries);
    // Stopped without a word, the roster and its seed line as they were, still exportable.
    QCOMPARE(program.ui.log, QStringList({QStringLiteral("dialog frmBudget")}));
    QCOMPARE(program.lines(), before);
    QCOMPARE(program.get<QLabel>("Label1").text(), seedBefore);
    QVERIFY(program.get<QAction>("mnuExport").isEnabled());
    // After the cancel, no progress dialog is left among the top-level widgets.
    QCOMPARE(TopLevel("frmBudgetProgress"), nullptr);
}

void RememberWindowTest::budgetSearchTakesTheOldSeedLinesTooltipAway() {
    Program program;
    program.pressOk();
    QVERIFY(SelectAll(program));
    Generate(program);
    auto& seedLine = program.get<QLabel>("Label1");
    const QString before = seedLine.text();
    // Shows a tooltip on the seed line as hovering would, so the test can see whether the budget
    // search removes it.
    QToolTip::showText(seedLine.mapToGlobal(QPoint(2, 2)), before, &seedLine);
    QVERIFY(QToolTip::isVisible());

    program.ui.dialogs = {AnswerBudget(0, 1e6)};
    program.get<QAction>("mnuBudget").trigger();
    QVERIFY(seedLine.text() != before);
    // Gone at once (as a tooltip fades), not when its own time of 10 seconds is up.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1000);
}

void RememberWindowTest::selectionsFontAndPositionAreRemembered() {
    {
        Program program;
        program.pressOk();
        QVERIFY(SelectAll(program));
        auto& year = program.get<QComboBox>("cboYear");
        year.setFocus();
        year.lineEdit()->selectAll();
        // The year combo is editable. Selecting its line-edit text first makes the typed year
        // replace the current one.
        QTest::keyClicks(&year, QStringLiteral("3039"));
        // The queued "14" answers the font-size prompt that mnuFont opens.
        program.ui.inputs = {QStringLiteral("14")};
        program.get<QAction>("mnuFont").trigger();
        program.window->move(31, 47);
        const QPoint moved = program.window->pos();
        // Read while the window is still open: each value is already stored once it is changed.
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("selections/faction")).toString(),
                 QStringLiteral("The Draconis Combine"));
        QCOMPARE(settings.value(QStringLiteral("selections/name")).toString(), QStringLiteral("Ryuken-ni"));
        QCOMPARE(settings.value(QStringLiteral("selections/year")).toString(), QStringLiteral("3039"));
        QCOMPARE(settings.value(QStringLiteral("roster/fontSize")).toDouble(), 14.0);
        QCOMPARE(settings.value(QStringLiteral("window/position")).toPoint(), moved);
    }
    // A fresh window over the same settings.
    Program program;
    {
        QSettings settings;
        settings.setValue(QStringLiteral("selections/type"), QStringLiteral("Company"));
        settings.setValue(QStringLiteral("selections/faction"), QStringLiteral("The Draconis Combine"));
        settings.setValue(QStringLiteral("selections/name"), QStringLiteral("Ryuken-ni"));
        settings.setValue(QStringLiteral("selections/damage"), QStringLiteral("Heavy"));
        settings.setValue(QStringLiteral("selections/tech"), QStringLiteral("InnerSphere 3025"));
        settings.setValue(QStringLiteral("selections/year"), QStringLiteral("3039"));
        settings.setValue(QStringLiteral("roster/fontSize"), 14.0);
        settings.setValue(QStringLiteral("window/position"), QPoint(31, 47));
    }
    program.pressOk();
    QCOMPARE(program.get<QComboBox>("cboUnitType").currentText(), QStringLiteral("Company"));
    QCOMPARE(program.get<QComboBox>("cboFaction").currentText(), QStringLiteral("The Draconis Combine"));
    QCOMPARE(program.get<QLineEdit>("txtUnitName").text(), QStringLiteral("Ryuken-ni"));
    QCOMPARE(program.get<QComboBox>("cboUDam").currentText(), QStringLiteral("Heavy"));
    QCOMPARE(program.get<QComboBox>("cboTechLvl").currentText(), QStringLiteral("InnerSphere 3025"));
    QCOMPARE(program.get<QComboBox>("cboYear").currentText(), QStringLiteral("3039"));
    // All five selections are restored, which is enough to enable Generate.
    QVERIFY(program.get<QPushButton>("cmdGenerate").isEnabled());
    QCOMPARE(program.get<RosterView>("List1").font().pointSizeF(), 14.0);
    QCOMPARE(program.window->pos(), QPoint(31, 47));
    // A full, consistent set of settings restores without any message.
    QVERIFY(program.ui.log.isEmpty());
}

void RememberWindowTest::rememberedSelectionsGoThroughTheRules() {
    // A Clan faction with an Inner Sphere level: restoring the level meets the rule a user's pick meets.
    Program program;
    {
        QSettings settings;
        // A Clan faction stored with an Inner Sphere tech level, as if picked in that order.
        settings.setValue(QStringLiteral("selections/faction"), QStringLiteral("The Clan Wolf"));
        settings.setValue(QStringLiteral("selections/tech"), QStringLiteral("InnerSphere 3050"));
    }
    program.pressOk();
    // Restoring gives the same single plain message a user's pick would. The level shown then
    // becomes a Clan one.
    QCOMPARE(program.ui.log.size(), 1);
    QVERIFY2(program.ui.log[0].startsWith(QStringLiteral("message [no icon] Ostravane: ")),
             qPrintable(program.ui.log[0]));
    QCOMPARE(program.get<QComboBox>("cboFaction").currentText(), QStringLiteral("The Clan Wolf"));
    QVERIFY(program.get<QComboBox>("cboTechLvl").currentText().startsWith(QStringLiteral("Clan")) ||
            program.get<QComboBox>("cboTechLvl").currentText() == QStringLiteral("Any Clan"));
}

void RememberWindowTest::damagedSettingsAreIgnored() {
    Program program;
    {
        QSettings settings;
        // Each value is unusable in its own way. Brigade is an unknown type, the faction has the
        // wrong case, the name is a list and the font size is text. The position is off screen,
        // the minimum is "nan", the year is 3201, and the recent list holds a relative, an empty
        // and a duplicate path.
        settings.setValue(QStringLiteral("selections/type"), QStringLiteral("Brigade"));
        settings.setValue(QStringLiteral("selections/faction"), QStringLiteral("the draconis combine"));
        settings.setValue(QStringLiteral("selections/name"), QStringList({"a", "b"}));
        settings.setValue(QStringLiteral("roster/fontSize"), QStringLiteral("100"));
        settings.setValue(QStringLiteral("window/position"), QPoint(100000, 100000));
        settings.setValue(QStringLiteral("budget/min"), QStringLiteral("nan"));
        settings.setValue(QStringLiteral("budget/max"), 50);
        settings.setValue(QStringLiteral("selections/year"), QStringLiteral("3201"));
        settings.setValue(QStringLiteral("recent/rosters"),
                          QStringList({"relative.txt", "", "/a.txt", "/a.txt"}));
    }
    // Read before pressOk, so it is the font the window starts with.
    const double defaultFont = program.get<RosterView>("List1").font().pointSizeF();
    program.pressOk();
    QCOMPARE(program.get<QComboBox>("cboUnitType").currentIndex(), -1);
    QCOMPARE(program.get<QComboBox>("cboFaction").currentIndex(), -1);
    QCOMPARE(program.get<QLineEdit>("txtUnitName").text(), QString());
    QCOMPARE(program.get<QComboBox>("cboYear").currentText(), QStringLiteral("Any"));
    QCOMPARE(program.get<RosterView>("List1").font().pointSizeF(), defaultFont);
    QVERIFY(program.window->pos() != QPoint(100000, 100000));
    QVERIFY(program.ui.log.isEmpty());
    const QList<QAction*> recent = program.get<QMenu>("mnuRecent").actions();
    // Of the four recent entries, only one "/a.txt" survives: the relative and empty paths are
    // dropped and the duplicate is merged.
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent[0]->text(),
             QStringLiteral("&1 %1").arg(QDir::toNativeSeparators(QStringLiteral("/a.txt"))));

    QVERIFY(SelectAll(program));
    QList<double> shown;
    program.ui.dialogs = {AnswerBudget(0, 0, "cmdCancel", &shown)};
    program.get<QAction>("mnuBudget").trigger();
    // A maximum of 50 is not used when the minimum cannot be read: the dialog opens at 0 and 0.
    QCOMPARE(shown, QList<double>({0, 0, 0}));
}

void RememberWindowTest::recentRostersKeepTheLastEight() {
    Program program;
    program.pressOk();
    QVERIFY(SelectAll(program));
    Generate(program);
    // With no roster ever saved or loaded, the Recent menu is disabled.
    QVERIFY(!program.get<QMenu>("mnuRecent").isEnabled());
    QStringList files;
    // Nine saves with prepend leave files[0] as the newest. The menu keeps eight: roster9 down to
    // roster2, and files[7] is roster2.
    for (int i = 1; i <= 9; ++i) {
        files.prepend(InFolder(program, QStringLiteral("roster%1.txt").arg(i)));
        program.ui.fileNames = {files.first()};
        program.get<QAction>("mnuSave").trigger();
    }
    // Loading the oldest still listed brings it to the top.
    program.ui.fileNames = {files[7]};
    program.get<QAction>("mnuLoad").trigger();
    // Loading roster2 moves it to the top. Dropping files' last entry, roster1, makes files match
    // the expected eight menu lines in order.
    files.move(7, 0);
    files.removeLast();
    QStringList shown;
    for (const QAction* action : program.get<QMenu>("mnuRecent").actions()) shown << action->text();
    QStringList expected;
    for (int i = 0; i < files.size(); ++i) {
        expected << QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i]));
    }
    QCOMPARE(shown, expected);

    // Choosing one loads it.
    program.get<QAction>("mnuClear").trigger();
    // mnuRecent2 is files[1], roster9. Loading it lifts it to the first entry, which the check
    // below reads.
    program.get<QAction>("mnuRecent2").trigger();
    QVERIFY(!program.lines().isEmpty());
    QCOMPARE(program.get<QAction>("mnuRecent1").text(),
             QStringLiteral("&1 %1").arg(QDir::toNativeSeparators(files[1])));
}

void RememberWindowTest::aMissingRecentRosterIsTakenOff() {
    Program program;
    program.pressOk();
    QVERIFY(SelectAll(program));
    Generate(program);
    const QString kept = InFolder(program, QStringLiteral("kept.txt"));
    const QString gone = InFolder(program, QStringLiteral("gone.txt"));
    // Both names are queued for the two saves, so gone.txt, saved last, becomes mnuRecent1.
    program.ui.fileNames = {kept, gone};
    program.get<QAction>("mnuSave").trigger();
    program.get<QAction>("mnuSave").trigger();
    // Removing gone.txt means choosing it from Recent must fail and drop it from the list.
    QVERIFY(QFile::remove(gone));
    program.ui.log.clear();
    program.get<QAction>("mnuRecent1").trigger();
    QCOMPARE(
        program.ui.log,
        QStringList({QStringLiteral("message [warning] Ostravane: %1 no longer exists; it is taken off the "
                                    "Recent Rosters list.")
                         .arg(QDir::toNativeSeparators(gone))}));
    // Only kept.txt remains, now numbered 1.
    QCOMPARE(program.get<QMenu>("mnuRecent").actions().size(), 1);
    QCOMPARE(program.get<QAction>("mnuRecent1").text(),
             QStringLiteral("&1 %1").arg(QDir::toNativeSeparators(kept)));
}

void RememberWindowTest::fileDialogsOpenInTheLastFolder() {
    QTemporaryDir other;
    QVERIFY(other.isValid());
    {
        Program program;
        program.pressOk();
        QVERIFY(SelectAll(program));
        Generate(program);
        program.ui.fileNames = {QDir(other.path()).filePath(QStringLiteral("r.txt"))};
        program.get<QAction>("mnuSave").trigger();
        // Saving into another folder stores that folder as folders/roster.
        QCOMPARE(QSettings().value(QStringLiteral("folders/roster")).toString(), other.path());
    }
    Program program;
    // The folder is written after this Program exists and before pressOk, as in the selection
    // test.
    QSettings().setValue(QStringLiteral("folders/roster"), other.path());
    program.pressOk();
    program.get<QAction>("mnuLoad").trigger();
    // No file name is queued, so the log ends with "UNEXPECTED" for the dialog's answer. The entry
    // before it shows where the open dialog started.
    QCOMPARE(program.ui.log.last(), QStringLiteral("UNEXPECTED"));
    QCOMPARE(program.ui.log[program.ui.log.size() - 2],
             QStringLiteral("open dialog [Text (*.txt);;All Files (*)] at '%1'").arg(other.path()));

    // A remembered folder that is gone is not offered.
    Program again;
    QSettings().setValue(QStringLiteral("folders/roster"), other.path() + QStringLiteral("/gone"));
    again.pressOk();
    again.get<QAction>("mnuLoad").trigger();
    QCOMPARE(again.ui.log[0], QStringLiteral("open dialog [Text (*.txt);;All Files (*)] at ''"));
}

QTEST_MAIN(RememberWindowTest)
#include "RememberWindowTest.moc"
