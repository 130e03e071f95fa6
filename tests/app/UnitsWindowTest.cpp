/*
 * Exercises the Units dialog opened from Edit > Units over the fixture databases and a temporary
 * folder holding the user's own 'Mechs, one fighter and, in some tests, a fact table. Each test
 * builds a fresh UnitsProgram, which writes those files, starts the program, requires the typo
 * warning as the only start-up message, then snapshots the shipped files so shippedUnchanged can
 * prove they were never written. Helpers read the table through its model by fixed column numbers
 * and drive combo boxes by their entry text. Callbacks queued in ui.dialogs and answers queued in
 * ui.answers stand in for the user, and ui.log records, in order, every dialog, question and
 * message shown.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "AppTestSupport.h"
#include "pool/DrawChances.h"

using namespace ostravane;
using namespace ostravane::testing;

namespace {

// The user's own units: an Assault 'Mech the Draconis Combine rates 6, a 'Mech whose technology was
// mistyped (no lance ever draws it), and a fighter.
const QByteArray kUserMechs =
    "\"ASSAULT\",\"RYU-1\",\"Ryu Custom\",\"20\",4,6,4,4,4,4,4,4,4,4,4,4,4,4,4,4,\"InnerSphere "
    "3025\",\"90\"\r\n"
    "\"LIGHT\",\"TYP-1\",\"Typo\",\"5\",4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,\"InnerSphere 3052\",\"20\"\r\n";
// The one fighter of the user: name, weight class and technology. The delete test compares the
// file against these exact bytes.
const QByteArray kUserFighters = "\"Hammerhead\",\"HEAVY\",\"Inner Sphere 3025\"\r\n";

// An unopenable file yields the marker "<unreadable>" rather than empty bytes, so a missing file
// is never mistaken for one that was emptied (the delete test expects an empty fighter file).
QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The main window over the fixture databases with a folder of the user's own units, loaded.
struct UnitsProgram {
    // The user's folder is removed together with the object, so each test starts from the same
    // files.
    QTemporaryDir user;
    // The program is built in the constructor body only after the user's files exist, because it
    // is given the folder when it is constructed.
    std::unique_ptr<Program> program;
    // The path of each shipped database, mapped to the bytes it held right after start-up.
    QMap<QString, QByteArray> shipped;

    /// `userFacts`, when given, is the user's fact table (their units' years).
    explicit UnitsProgram(const QByteArray& userFacts = {}) {
        // Any failed write stops the whole run with qFatal. The fact table is written only when
        // `userFacts` is given, so most tests start with no facts.csv; the year tests rely on its
        // absence.
        if (!user.isValid() ||
            !FixtureDatabases::Write(user.path(), QStringLiteral("mechdata.dat"), kUserMechs) ||
            !FixtureDatabases::Write(user.path(), QStringLiteral("aerodata.dat"), kUserFighters) ||
            (!userFacts.isEmpty() &&
             !FixtureDatabases::Write(user.path(), QStringLiteral("facts.csv"), userFacts)))
            qFatal("cannot write the user's units");
        program = std::make_unique<Program>(FixtureDatabases(), user.path());
        program->pressOk();
        // The typo (a technology no level knows) is told at start-up; the record is listed all the same.
        if (program->ui.log.size() != 1 ||
            !program->ui.log.front().contains(QStringLiteral("unknown technology")))
            qFatal("no start-up warning of the typo: %s", qPrintable(program->ui.log.join(QLatin1Char('|'))));
        // Clearing the log here lets every test compare ui.log against only what the test itself
        // caused.
        program->ui.log.clear();
        // Only the three databases in the program's fixture folder are snapshotted. The user's
        // folder is left out because the tests write to it.
        for (const char* name : {"mechdata.dat", "vehdata.dat", "aerodata.dat"}) {
            const QString file = QDir(program->folder.path()).filePath(QLatin1String(name));
            shipped[file] = Bytes(file);
        }
    }

    /// True while every shipped file holds the bytes it held at the start.
    bool shippedUnchanged() const {
        // A file that was readable at the start but cannot be read now also counts as changed,
        // since "<unreadable>" differs from its bytes.
        for (auto it = shipped.begin(); it != shipped.end(); ++it) {
            if (Bytes(it.key()) != it.value()) return false;
        }
        return true;
    }

    // Builds a path inside the user's folder; the file need not exist yet, for example facts.csv
    // before any year is set.
    QString userFile(const char* name) const { return QDir(user.path()).filePath(QLatin1String(name)); }

    // Each call triggers the menu action again and returns the first child dialog named frmUnits;
    // if there is none, the run stops.
    QDialog& open() const {
        program->get<QAction>("mnuUnits").trigger();
        auto* units = program->window->findChild<QDialog*>(QStringLiteral("frmUnits"));
        if (units == nullptr) qFatal("Edit > Units opened no window");
        return *units;
    }
};

QTableView& Table(const QDialog& units) { return Get<QTableView>(units, "tblUnits"); }

// The texts of one column for every row shown.
QStringList Column(const QDialog& units, int column) {
    // Reads the model the view shows, so texts come out in the current sort and filter order;
    // after sorting by name, for example, the first entry is "Atlas".
    const QAbstractItemModel& model = *Table(units).model();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) texts << model.index(row, column).data().toString();
    return texts;
}

// Model column numbers that the tests depend on. Chance is hidden unless both a faction and a
// level are chosen, and Owned takes a typed count. Columns 7 and 8, BV and PV, are checked by
// their header text.
constexpr int kName = 1;
constexpr int kDesignation = 2;
constexpr int kYear = 10;
constexpr int kSource = 11;
constexpr int kChance = 12;
constexpr int kOwned = 13;

// Makes the row whose name is `name` the current one, as a click would; false when no row shows it.
bool SelectByName(const QDialog& units, const QString& name) {
    // The table gets focus first, so that later Return and Delete key clicks reach it. Only the
    // first row showing the name becomes current.
    QTableView& table = Table(units);
    const QAbstractItemModel& model = *table.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, kName).data().toString() != name) continue;
        table.setFocus();
        table.setCurrentIndex(model.index(row, kName));
        return true;
    }
    return false;
}

// Leaves the combo box untouched and returns false when no entry has the text, so a misspelt entry
// fails at the test's QVERIFY and does not show up later as an empty selection.
bool Pick(const QDialog& units, const char* chooser, const QString& text) {
    auto& combo = Get<QComboBox>(units, chooser);
    const int index = combo.findText(text, Qt::MatchExactly);
    if (index < 0) return false;
    combo.setCurrentIndex(index);
    return true;
}

}  // namespace

// Edit > Units over the fixture databases and a folder of the user's own units.
class UnitsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void listsEveryRecordAndMarksTheUsersOwn();
    void filtersByTextKindAndWhatTheGeneratorCanDraw();
    void showsEachYearAndKeepsWhatWasIntroducedByTheYearChosen();
    void editsAUsersUnitAndTheNextRosterUsesIt();
    void deletesAUsersUnitAfterAskingAndShippedUnitsStayReadOnly();
    void theYearOfAUsersUnitIsSetFollowsItsNameAndGoesWithIt();
    void addingAUnitShowsItAtOnce();
    void theAddDialogsYearIsKeptBesideTheRecord();
    void theStatusNeverCoversTheTable();
    void ownedCountsAreTypedInTheTableAndOnlyUnitsIOwnAreDrawn();
};

void UnitsWindowTest::listsEveryRecordAndMarksTheUsersOwn() {
    UnitsProgram units;
    QDialog& window = units.open();
    QTRY_VERIFY(window.isVisible());
    // 60 shipped 'Mechs and 2 of the user's, 6 vehicles, 9 shipped fighters and 1 of the user's.
    QCOMPARE(Table(window).model()->rowCount(), 78);
    const QStringList names = Column(window, kName);
    const QStringList sources = Column(window, kSource);
    // Rows follow file order: 'Mechs at rows 0–61 (the user's at 60 and 61), vehicles at 62–67,
    // fighters at 68–77, with the user's fighter last.
    QCOMPARE(names.mid(60, 2), (QStringList{QStringLiteral("Ryu Custom"), QStringLiteral("Typo")}));
    QCOMPARE(sources.count(QStringLiteral("Your own")), 3);
    QCOMPARE(sources.count(QStringLiteral("Shipped")), 75);
    // Row 61 is Typo. Its unknown technology does not stop it being listed, and it is marked as
    // the user's.
    QCOMPARE(sources[61], QStringLiteral("Your own"));
    QCOMPARE(sources.last(), QStringLiteral("Your own"));
    // The user's rows are told apart by a bold font in the name column; shipped rows are not bold.
    QVERIFY(Table(window).model()->index(61, kName).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!Table(window).model()->index(0, kName).data(Qt::FontRole).value<QFont>().bold());
    // With no faction and level chosen there is no chance to show, so the column is hidden.
    QVERIFY(Table(window).isColumnHidden(kChance));
    // The published values, both shown and sorted as numbers.
    QCOMPARE(Table(window).model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("BV"));
    QCOMPARE(Table(window).model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("PV"));
    QVERIFY(!Table(window).isColumnHidden(8));

    // Every control is named for a screen reader; Tab runs through them in reading order.
    const QStringList order = {QStringLiteral("txtFilter"), QStringLiteral("cboFaction"),
                               QStringLiteral("cboTech"),   QStringLiteral("cboKind"),
                               QStringLiteral("cboYear"),   QStringLiteral("chkOwnedOnly"),
                               QStringLiteral("tblUnits"),  QStringLiteral("cmdEdit"),
                               QStringLiteral("cmdDelete"), QStringLiteral("cmdClose")};
    for (const QString& name : order) {
        // A control with an empty accessible name fails with its object name as the message.
        QVERIFY2(!Get<QWidget>(window, qPrintable(name)).accessibleName().isEmpty(), qPrintable(name));
    }
    const auto& status = Get<QLabel>(window, "lblStatus");
    // The status label's accessible name must track its text, so a screen reader reads the same
    // status that is shown.
    QCOMPARE(status.accessibleName(), status.text());
    QVERIFY2(status.text().startsWith(QStringLiteral("Showing 78 of 78 units.")), qPrintable(status.text()));
    // A row of the user's is selected so that cmdEdit and cmdDelete are enabled; Tab skips
    // disabled buttons, and the focus order check would then fail.
    SelectByName(window, QStringLiteral("Ryu Custom"));
    // Key clicks move focus only in the active window, so the test waits for activation before
    // tabbing.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Get<QWidget>(window, "txtFilter").setFocus();
    // Focus starts at order[0]; each Tab must land on the next name in the list, through to
    // cmdClose.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    QCOMPARE(units.program->ui.log, QStringList());
}

void UnitsWindowTest::filtersByTextKindAndWhatTheGeneratorCanDraw() {
    UnitsProgram units;
    QDialog& window = units.open();
    QTest::keyClicks(&Get<QLineEdit>(window, "txtFilter"), QStringLiteral("HAWK"));
    // Phoenix Hawk and Shadow Hawk at five levels, Sparrowhawk at three.
    QCOMPARE(Column(window, kName).size(), 13);
    QCOMPARE(Column(window, kName).filter(QStringLiteral("hawk"), Qt::CaseInsensitive).size(), 13);
    // Designations and technology match too.
    Get<QLineEdit>(window, "txtFilter").clear();
    // "shd-2" appears in no name, only in the Shadow Hawk's designation, so the filter searches
    // designations as well.
    QTest::keyClicks(&Get<QLineEdit>(window, "txtFilter"), QStringLiteral("shd-2"));
    QCOMPARE(Column(window, kName), QStringList(5, QStringLiteral("Shadow Hawk")));
    Get<QLineEdit>(window, "txtFilter").clear();
    // This text matches technology, not names; 12 rows carry it.
    QTest::keyClicks(&Get<QLineEdit>(window, "txtFilter"), QStringLiteral("clan second"));
    QCOMPARE(Column(window, kName).size(), 12);
    Get<QLineEdit>(window, "txtFilter").clear();
    // The kind filter alone leaves the six fixture vehicles. "All kinds" is picked again before
    // the faction checks so that it does not hide rows.
    QVERIFY(Pick(window, "cboKind", QStringLiteral("Vehicles")));
    QCOMPARE(Column(window, kName).size(), 6);
    QVERIFY(Pick(window, "cboKind", QStringLiteral("All kinds")));

    // A faction and a level: exactly what the pickers draw, each with its chance.
    QVERIFY(Pick(window, "cboFaction", QStringLiteral("The Draconis Combine")));
    // A faction without a level filters nothing, so all 78 rows stay.
    QCOMPARE(Column(window, kName).size(), 78);  // no level yet: everything
    QVERIFY(Pick(window, "cboTech", QStringLiteral("InnerSphere 3025")));
    const UnitDatabase& database = *units.program->window->database();
    const UnitTables& tables = database.tables;
    // The expected list comes from the same draw chances the generator uses, walked as 'Mechs,
    // vehicles, then fighters in table order. Comparing whole lists therefore checks the dialog's
    // order too, not just its membership.
    const DrawChances chances = ComputeDrawChances(database, "The Draconis Combine", "InnerSphere 3025");
    QStringList expected;
    for (std::uint32_t row = 0; row < tables.MechTable.size(); ++row) {
        if (chances.mechs[row] > 0) expected << QString::fromStdString(tables.MechTable[row].name);
    }
    for (std::uint32_t row = 0; row < tables.VehicleTable.size(); ++row) {
        if (chances.vehicles[row] > 0) expected << QString::fromStdString(tables.VehicleTable[row].name);
    }
    for (std::uint32_t row = 0; row < tables.AeroTable.size(); ++row) {
        if (chances.aeros[row] > 0) expected << QString::fromStdString(tables.AeroTable[row].name);
    }
    QCOMPARE(Column(window, kName), expected);
    QVERIFY(expected.contains(QStringLiteral("Ryu Custom")));
    // Typo's technology, InnerSphere 3052, is known to no level, so it never gets a positive
    // chance and is never listed.
    QVERIFY(!expected.contains(QStringLiteral("Typo")));
    QVERIFY(!Table(window).isColumnHidden(kChance));
    // Every row shown has a chance text, since only drawable rows are listed.
    QVERIFY(!Column(window, kChance).contains(QString()));
    const QStringList designations = Column(window, kDesignation);
    // The Draconis Combine rates the user's 'Mech 6 and the three shipped Assault 'Mechs of 3025 4.
    QCOMPARE(Column(window, kChance)[designations.indexOf(QStringLiteral("RYU-1"))], QStringLiteral("50%"));
    QVERIFY(Get<QLabel>(window, "lblStatus")
                .text()
                .contains(QStringLiteral("Only the units the generator can draw")));

    // Sorting by a column and back to file order.
    Table(window).sortByColumn(kName, Qt::AscendingOrder);
    QStringList sorted = Column(window, kName);
    QCOMPARE(sorted.first(), QStringLiteral("Atlas"));
    // Numbers sort as numbers: "9.5%" comes after "50%".
    Table(window).sortByColumn(kChance, Qt::DescendingOrder);
    double last = 101;
    for (QString chance : Column(window, kChance)) {
        const double value = chance.remove(QLatin1Char('%')).toDouble();
        QVERIFY2(value <= last, qPrintable(chance));
        last = value;
    }

    // A pair the generator refuses shows nothing and says why.
    QVERIFY(Pick(window, "cboFaction", QStringLiteral("The Clan Wolf")));
    QCOMPARE(Column(window, kName).size(), 0);
    const auto& status = Get<QLabel>(window, "lblStatus");
    QVERIFY2(status.text().startsWith(QStringLiteral("Current Faction is not Inner Sphere!")),
             qPrintable(status.text()));
    QCOMPARE(status.accessibleName(), status.text());
    // Going back to "All levels" restores all 78 rows and hides the chance again.
    QVERIFY(Pick(window, "cboTech", QStringLiteral("All levels")));
    QCOMPARE(Column(window, kName).size(), 78);
    QVERIFY(Table(window).isColumnHidden(kChance));
    // None of these filter changes may raise a message or a dialog.
    QCOMPARE(units.program->ui.log, QStringList());
}

void UnitsWindowTest::showsEachYearAndKeepsWhatWasIntroducedByTheYearChosen() {
    // The fixture's shipped units have no year; the user gave two of theirs one.
    UnitsProgram units(
        "file,name,designation,chassis,model,introduced\n"
        "mechdata.dat,Ryu Custom,RYU-1,Ryu Custom,RYU-1,3050\n"
        "aerodata.dat,Hammerhead,,Hammerhead,,2500\n");
    QDialog& window = units.open();
    QCOMPARE(Table(window).model()->headerData(kYear, Qt::Horizontal).toString(), QStringLiteral("Year"));
    const QStringList names = Column(window, kName);
    const QStringList years = Column(window, kYear);
    QCOMPARE(years[names.indexOf(QStringLiteral("Ryu Custom"))], QStringLiteral("3050"));
    QCOMPARE(years.last(), QStringLiteral("2500"));
    // 78 − 2 = 76 rows have no year; only the Ryu (3050) and the Hammerhead (2500) were given one.
    QCOMPARE(years.count(QString()), 76);
    // Years sort as numbers, the units of no known year first.
    Table(window).sortByColumn(kYear, Qt::DescendingOrder);
    QCOMPARE(Column(window, kYear).mid(0, 2), (QStringList{QStringLiteral("3050"), QStringLiteral("2500")}));
    // Sorting by column −1 returns the model to file order for the filter checks.
    Table(window).sortByColumn(-1, Qt::AscendingOrder);

    auto& year = Get<QComboBox>(window, "cboYear");
    const auto& status = Get<QLabel>(window, "lblStatus");
    struct Case {
        QString typed;
        int shown;           // rows shown with no faction and level chosen
        bool ryuShown;       // the user's 'Mech of 3050
        QString statusPart;  // what the status line says of the year
    };
    // Units with no known year are always kept. 3039 hides only the Ryu of 3050 (77 rows). " 3050
    // " is trimmed and keeps all 78. 2499 also hides the Hammerhead of 2500 (76 rows). "30x" is
    // rejected, so no year applies (78). "Any year" clears the filter and gives the plain count.
    const Case cases[] = {
        {QStringLiteral("3039"), 77, false, QStringLiteral("Only units introduced by 3039 are shown")},
        {QStringLiteral(" 3050 "), 78, true, QStringLiteral("Only units introduced by 3050 are shown")},
        {QStringLiteral("2499"), 76, false, QStringLiteral("Only units introduced by 2499 are shown")},
        {QStringLiteral("30x"), 78, true,
         QStringLiteral("Year \"30x\" is not a whole number from 2300 to 3200. No year is applied.")},
        {QStringLiteral("Any year"), 78, true, QStringLiteral("Showing 78 of 78 units.")},
    };
    for (const Case& c : cases) {
        // Clearing first makes each case's text replace the one before instead of appending to it.
        year.lineEdit()->clear();
        QTest::keyClicks(year.lineEdit(), c.typed);
        QCOMPARE(Column(window, kName).size(), c.shown);
        QCOMPARE(Column(window, kName).contains(QStringLiteral("Ryu Custom")), c.ryuShown);
        QVERIFY2(status.text().contains(c.statusPart), qPrintable(status.text()));
        QCOMPARE(status.accessibleName(), status.text());
    }

    // With a faction and level, the chances are those of the year: the Ryu no longer takes half the draws.
    QVERIFY(Pick(window, "cboFaction", QStringLiteral("The Draconis Combine")));
    QVERIFY(Pick(window, "cboTech", QStringLiteral("InnerSphere 3025")));
    const auto chanceOf = [&](const QString& designation) {
        return Column(window, kChance).value(Column(window, kDesignation).indexOf(designation));
    };
    // The year is back to "Any year" after the last case, so the Ryu keeps the chance it had in
    // the previous test.
    QCOMPARE(chanceOf(QStringLiteral("RYU-1")), QStringLiteral("50%"));
    year.lineEdit()->clear();
    QTest::keyClicks(year.lineEdit(), QStringLiteral("3039"));
    const UnitDatabase& database = *units.program->window->database();
    // The generator's own chances with the year option 3039 give the expected row count: every
    // positive chance across the three kinds is one row.
    const DrawChances chances =
        ComputeDrawChances(database, "The Draconis Combine", "InnerSphere 3025", {{"year", "3039"}});
    int drawable = 0;
    for (const auto* kind : {&chances.mechs, &chances.vehicles, &chances.aeros})
        for (const double chance : *kind) drawable += chance > 0 ? 1 : 0;
    QCOMPARE(Column(window, kName).size(), drawable);
    QVERIFY(!Column(window, kName).contains(QStringLiteral("Ryu Custom")));
    // The test takes the Atlas AS7-D as 'Mech row 11 of the fixture. Its chance must match both
    // the generator's formatting and the fixed text 33.3%.
    const auto atlas =
        static_cast<std::size_t>(Column(window, kDesignation).indexOf(QStringLiteral("AS7-D")));
    QCOMPARE(Column(window, kChance)[static_cast<int>(atlas)],
             QString::fromStdString(FormatChance(chances.mechs[11])));
    QCOMPARE(Column(window, kChance)[static_cast<int>(atlas)], QStringLiteral("33.3%"));
    QCOMPARE(units.program->ui.log, QStringList());
}

void UnitsWindowTest::editsAUsersUnitAndTheNextRosterUsesIt() {
    UnitsProgram units;
    FakeUi& ui = units.program->ui;
    QDialog& window = units.open();
    // A snapshot of the user's 'Mech file, used to prove that refused edits write nothing.
    const QByteArray before = Bytes(units.userFile("mechdata.dat"));

    // Enter on the table opens the unit; the Add dialog's checks keep a nameless unit, and a 'Mech outside
    // its class is saved only after the question.
    QVERIFY(SelectByName(window, QStringLiteral("Ryu Custom")));
    QVERIFY(Get<QPushButton>(window, "cmdEdit").isEnabled());
    // Each callback in ui.dialogs handles the next dialog shown and returns its result. This one
    // clears the name and accepts, so the dialog's check reports the empty name.
    ui.dialogs.push_back([](QDialog& dialog) {
        Get<QLineEdit>(dialog, "txtName").clear();
        dialog.accept();
        return dialog.result();
    });
    // Return on the table opens the current unit in the edit dialog, as cmdEdit does.
    QTest::keyClick(&Table(window), Qt::Key_Return);
    QCOMPARE(ui.log,
             (QStringList{QStringLiteral("dialog frmEditUnit"),
                          QStringLiteral("message [warning] Change 'Mech: Name must not be empty.")}));
    ui.log.clear();
    // The queued No answers the weight question: 55 tons falls outside the Assault range of 80 to
    // 100, the user declines, and the file keeps its bytes.
    ui.answers.push_back(UiServices::Answer::No);
    ui.dialogs.push_back([](QDialog& dialog) {
        Get<QLineEdit>(dialog, "txtTonnage").setText(QStringLiteral("55"));
        dialog.accept();
        return dialog.result();
    });
    QTest::mouseClick(&Get<QPushButton>(window, "cmdEdit"), Qt::LeftButton);
    QCOMPARE(ui.log,
             (QStringList{QStringLiteral("dialog frmEditUnit"),
                          QStringLiteral("ask [question, Yes/No, default No] Change 'Mech: 55 tons is not an "
                                         "Assault weight (80 to 100 tons). Save it anyway?")}));
    QCOMPARE(Bytes(units.userFile("mechdata.dat")), before);
    ui.log.clear();

    // Select-all makes the typed name replace the old one. Clicking cmdOk goes through the
    // dialog's own OK path instead of calling accept directly.
    ui.dialogs.push_back([](QDialog& dialog) {
        auto& name = Get<QLineEdit>(dialog, "txtName");
        name.selectAll();
        QTest::keyClicks(&name, QStringLiteral("Ryu Kai"));
        QTest::mouseClick(&Get<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(&Get<QPushButton>(window, "cmdEdit"), Qt::LeftButton);
    QCOMPARE(ui.log, QStringList{QStringLiteral("dialog frmEditUnit")});
    // After the save, the edited record keeps its unquoted numbers while the untouched Typo record
    // comes back with every number quoted, so the whole file is rewritten.
    QCOMPARE(
        Bytes(units.userFile("mechdata.dat")),
        QByteArray(
            "\"ASSAULT\",\"RYU-1\",\"Ryu Kai\",\"20\",4,6,4,4,4,4,4,4,4,4,4,4,4,4,4,4,\"InnerSphere 3025\","
            "\"90\"\r\n"
            "\"LIGHT\",\"TYP-1\",\"Typo\",\"5\",\"4\",\"4\",\"4\",\"4\",\"4\",\"4\",\"4\",\"4\",\"4\",\"4\","
            "\"4\","
            "\"4\",\"4\",\"4\",\"4\",\"4\",\"InnerSphere 3052\",\"20\"\r\n"));
    QVERIFY(units.shippedUnchanged());
    // The table and the window's tables hold the change at once; the unit stays selected.
    QVERIFY(Column(window, kName).contains(QStringLiteral("Ryu Kai")));
    QVERIFY(!Column(window, kName).contains(QStringLiteral("Ryu Custom")));
    // The unit stays current after the edit, now shown under its new name.
    QCOMPARE(Table(window).currentIndex().siblingAtColumn(kName).data().toString(),
             QStringLiteral("Ryu Kai"));

    // The next rosters draw the changed unit.
    QVERIFY(Apply(*units.program, {QStringLiteral("type=Regimental Combat Team"),
                                   QStringLiteral("faction=The Draconis Combine"), QStringLiteral("name=Ryu"),
                                   QStringLiteral("damage=None"), QStringLiteral("tech=InnerSphere 3025")}));
    ui.log.clear();
    bool drawn = false;
    // Up to five seeds are tried, each queued as the input the seed action asks for, stopping once
    // "RYU-1 Ryu Kai" appears. The old name must never appear in any roster.
    for (int seed = 1; seed <= 5 && !drawn; ++seed) {
        ui.inputs.push_back(QString::number(seed));
        units.program->get<QAction>("mnuGenerateSeed").trigger();
        const QStringList lines = units.program->lines();
        QVERIFY(lines.filter(QStringLiteral("Ryu Custom")).isEmpty());
        drawn = !lines.filter(QStringLiteral("RYU-1 Ryu Kai")).isEmpty();
    }
    QVERIFY(drawn);
}

void UnitsWindowTest::deletesAUsersUnitAfterAskingAndShippedUnitsStayReadOnly() {
    UnitsProgram units;
    FakeUi& ui = units.program->ui;
    QDialog& window = units.open();

    // A shipped unit cannot be changed or removed, by button or by key.
    QVERIFY(SelectByName(window, QStringLiteral("Atlas")));
    QVERIFY(!Get<QPushButton>(window, "cmdEdit").isEnabled());
    QVERIFY(!Get<QPushButton>(window, "cmdDelete").isEnabled());
    // Delete and Return on a shipped row do nothing at all: no question, no dialog, nothing
    // logged.
    QTest::keyClick(&Table(window), Qt::Key_Delete);
    QTest::keyClick(&Table(window), Qt::Key_Return);
    QCOMPARE(ui.log, QStringList());

    // The question names the unit's kind and name and the user's file it will be removed from.
    const QString question = QStringLiteral(
                                 "ask [question, Yes/No, default No] Units: Delete the aerospace fighter "
                                 "\"Hammerhead\" from your own units?\n\nIt is removed from %1.")
                                 .arg(units.userFile("aerodata.dat"));
    QVERIFY(SelectByName(window, QStringLiteral("Hammerhead")));
    // Answering No leaves the fighter file byte for byte.
    ui.answers.push_back(UiServices::Answer::No);
    QTest::keyClick(&Table(window), Qt::Key_Delete);
    QCOMPARE(ui.log, QStringList{question});
    QCOMPARE(Bytes(units.userFile("aerodata.dat")), kUserFighters);

    // A file that cannot be written stays as it was, and the user is told.
    QFile::setPermissions(units.userFile("aerodata.dat"), QFileDevice::ReadOwner);
    ui.log.clear();
    ui.answers.push_back(UiServices::Answer::Yes);
    QTest::mouseClick(&Get<QPushButton>(window, "cmdDelete"), Qt::LeftButton);
    QCOMPARE(ui.log.size(), 2);
    QVERIFY2(ui.log[1].startsWith(QStringLiteral("message [warning] Units: The unit was not deleted.\n\n") +
                                  units.userFile("aerodata.dat")),
             qPrintable(ui.log[1]));
    QCOMPARE(Bytes(units.userFile("aerodata.dat")), kUserFighters);
    QFile::setPermissions(units.userFile("aerodata.dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    ui.log.clear();
    QVERIFY(SelectByName(window, QStringLiteral("Hammerhead")));
    ui.answers.push_back(UiServices::Answer::Yes);
    QTest::mouseClick(&Get<QPushButton>(window, "cmdDelete"), Qt::LeftButton);
    QCOMPARE(ui.log, QStringList{question});
    // The Hammerhead was the file's only record, so the file remains but is empty; a missing file
    // would read as "<unreadable>".
    QCOMPARE(Bytes(units.userFile("aerodata.dat")), QByteArray());
    QVERIFY(units.shippedUnchanged());
    // 78 − 1 = 77 rows, and the window's fighter table is back to the 9 shipped ones.
    QCOMPARE(Table(window).model()->rowCount(), 77);
    QVERIFY(!Column(window, kName).contains(QStringLiteral("Hammerhead")));
    QCOMPARE(units.program->window->tables().AeroTable.size(), size_t{9});
}

void UnitsWindowTest::theYearOfAUsersUnitIsSetFollowsItsNameAndGoesWithIt() {
    UnitsProgram units;
    FakeUi& ui = units.program->ui;
    QDialog& window = units.open();
    const QString facts = units.userFile("facts.csv");
    // The year the database holds for the user's first 'Mech, the Ryu, whatever its current name.
    const auto ryuYear = [&] {
        const UnitDatabase& database = *units.program->window->database();
        return database.IntroducedIn(UnitKind::Mech,
                                     static_cast<std::uint32_t>(database.tables.FirstUserMech()));
    };
    // Each edit types `year` into the dialog's year box and, when `name` is given, renames the unit.
    const auto edit = [&](const QString& year, const QString& name = {}) {
        // The year and name are captured by value, because the callback waits in the queue until
        // the dialog is shown.
        ui.dialogs.push_back([year, name](QDialog& dialog) {
            auto& box = Get<QLineEdit>(dialog, "txtYear");
            box.setText(year);
            if (!name.isEmpty()) Get<QLineEdit>(dialog, "txtName").setText(name);
            dialog.accept();
            return dialog.result();
        });
        QTest::mouseClick(&Get<QPushButton>(window, "cmdEdit"), Qt::LeftButton);
    };

    QVERIFY(SelectByName(window, QStringLiteral("Ryu Custom")));
    QCOMPARE(ryuYear(), std::nullopt);
    // "soon" is refused with a warning, and no fact table is created.
    edit(QStringLiteral("soon"));
    QCOMPARE(ui.log,
             (QStringList{QStringLiteral("dialog frmEditUnit"),
                          QStringLiteral("message [warning] Change 'Mech: Year introduced \"soon\" is not a "
                                         "whole number from 2300 to 3200.")}));
    QVERIFY(!QFile::exists(facts));
    ui.log.clear();

    // A valid year creates facts.csv with its header and one row keyed by file, name, designation,
    // chassis and model.
    edit(QStringLiteral("3025"));
    QCOMPARE(Bytes(facts), QByteArray("file,name,designation,chassis,model,introduced\n"
                                      "mechdata.dat,Ryu Custom,RYU-1,Ryu Custom,RYU-1,3025\n"));
    QCOMPARE(ryuYear(), std::optional<int>(3025));
    // A renamed unit keeps its year; the dialog shows it.
    edit(QStringLiteral("3025"), QStringLiteral("Ryu Kai"));
    QCOMPARE(ryuYear(), std::optional<int>(3025));
    QVERIFY(!Bytes(facts).contains("Ryu Custom"));
    // The callback returns −1 instead of the dialog's result if the year box did not show 3025
    // when it opened. Clearing the box removes the fact row, leaving only the header.
    ui.dialogs.push_back([](QDialog& dialog) {
        const QString shown = Get<QLineEdit>(dialog, "txtYear").text();
        Get<QLineEdit>(dialog, "txtYear").clear();
        dialog.accept();
        return shown == QStringLiteral("3025") ? dialog.result() : -1;
    });
    QTest::mouseClick(&Get<QPushButton>(window, "cmdEdit"), Qt::LeftButton);
    QCOMPARE(ryuYear(), std::nullopt);
    QCOMPARE(Bytes(facts), QByteArray("file,name,designation,chassis,model,introduced\n"));

    // The unit gets a year again, so the deletion below must also drop its fact row and leave only
    // the header.
    edit(QStringLiteral("3030"));
    QCOMPARE(ryuYear(), std::optional<int>(3030));
    ui.answers.push_back(UiServices::Answer::Yes);
    QTest::mouseClick(&Get<QPushButton>(window, "cmdDelete"), Qt::LeftButton);
    QVERIFY(!Column(window, kName).contains(QStringLiteral("Ryu Kai")));
    QCOMPARE(Bytes(facts), QByteArray("file,name,designation,chassis,model,introduced\n"));
    QCOMPARE(ui.log.filter(QStringLiteral("message")), QStringList());
    QVERIFY(units.shippedUnchanged());
}

void UnitsWindowTest::addingAUnitShowsItAtOnce() {
    UnitsProgram units;
    QDialog& window = units.open();
    // The Add Vehicle window is looked up by name under the main window once the action opens it.
    units.program->get<QAction>("mnuAddVeh").trigger();
    auto* add = units.program->window->findChild<QWidget*>(QStringLiteral("frmAdd"));
    QVERIFY(add != nullptr);
    QTRY_VERIFY(add->isVisible());
    auto& type = Get<QComboBox>(*add, "txtType");
    type.setEditText(QStringLiteral("Hover"));
    QTest::keyClicks(&Get<QLineEdit>(*add, "txtMechName"), QStringLiteral("Skimmer"));
    QTest::keyClicks(&Get<QLineEdit>(*add, "txtTon2"), QStringLiteral("30"));
    QTest::mouseClick(&Get<QPushButton>(*add, "cmdComtinue"), Qt::LeftButton);
    QTRY_VERIFY(!add->isVisible());
    QCOMPARE(units.program->ui.log, QStringList());
    // 78 + 1 = 79 rows. Row 68 follows 62 'Mechs and 6 vehicles, so an added vehicle joins the end
    // of the vehicle group, before the fighters.
    QCOMPARE(Table(window).model()->rowCount(), 79);
    const QStringList names = Column(window, kName);
    QCOMPARE(names.indexOf(QStringLiteral("Skimmer")), 68);  // after the six shipped vehicles
    QCOMPARE(Column(window, kSource)[68], QStringLiteral("Your own"));
    QCOMPARE(units.program->window->tables().VehicleTable.back().name, std::string("Skimmer"));
    QVERIFY(units.shippedUnchanged());
}

void UnitsWindowTest::theAddDialogsYearIsKeptBesideTheRecord() {
    UnitsProgram units;
    FakeUi& ui = units.program->ui;
    units.open();
    const QString facts = units.userFile("facts.csv");
    // The pointer is reassigned on every addVehicle call, since each trigger may give a new
    // frmAdd.
    auto* add = units.program->window->findChild<QWidget*>(QStringLiteral("frmAdd"));
    const auto addVehicle = [&](const QString& name, const QString& year) {
        units.program->get<QAction>("mnuAddVeh").trigger();
        add = units.program->window->findChild<QWidget*>(QStringLiteral("frmAdd"));
        QVERIFY(add != nullptr && add->isVisible());
        Get<QComboBox>(*add, "txtType").setEditText(QStringLiteral("Hover"));
        Get<QLineEdit>(*add, "txtMechName").setText(name);
        Get<QLineEdit>(*add, "txtTon2").setText(QStringLiteral("30"));
        auto& box = Get<QLineEdit>(*add, "txtYear");
        box.clear();
        QTest::keyClicks(&box, year);
        QTest::mouseClick(&Get<QPushButton>(*add, "cmdComtinue"), Qt::LeftButton);
    };
    const auto lastVehicleYear = [&] {
        const UnitDatabase& database = *units.program->window->database();
        return database.IntroducedIn(UnitKind::Vehicle,
                                     static_cast<std::uint32_t>(database.tables.VehicleTable.size() - 1));
    };

    // A year that is none is refused before anything is written; the dialog stays open at the year.
    const QByteArray vehiclesBefore = Bytes(units.userFile("vehdata.dat"));
    // "30x9" is refused with a warning. The window stays open with focus on its year box, and
    // neither the vehicle file nor a fact table is written.
    addVehicle(QStringLiteral("Skimmer"), QStringLiteral("30x9"));
    QCOMPARE(ui.log,
             QStringList{QStringLiteral("message [warning] Add Vehicle: Year introduced \"30x9\" is not "
                                        "a whole number from 2300 to 3200.")});
    QVERIFY(add->isVisible());
    QCOMPARE(add->focusWidget(), &Get<QLineEdit>(*add, "txtYear"));
    QCOMPARE(Bytes(units.userFile("vehdata.dat")), vehiclesBefore);
    QVERIFY(!QFile::exists(facts));
    ui.log.clear();

    // Spaces around the year are trimmed. The fact row is keyed by the vehicle's name, with empty
    // designation and model.
    Get<QLineEdit>(*add, "txtYear").setText(QStringLiteral(" 3022 "));
    QTest::mouseClick(&Get<QPushButton>(*add, "cmdComtinue"), Qt::LeftButton);
    QVERIFY(!add->isVisible());
    QCOMPARE(ui.log, QStringList());
    QCOMPARE(Bytes(facts), QByteArray("file,name,designation,chassis,model,introduced\n"
                                      "vehdata.dat,Skimmer,,Skimmer,,3022\n"));
    QCOMPARE(units.program->window->database()->tables.VehicleTable.back().name, std::string("Skimmer"));
    QCOMPARE(lastVehicleYear(), std::optional<int>(3022));

    // A damaged fact table is named and left as it was; the unit itself is added, without a year.
    const QByteArray damaged = "file,name,designation,introduced\n\"vehdata.dat,Tank,,2400\n";
    QVERIFY(FixtureDatabases::Write(units.user.path(), QStringLiteral("facts.csv"), damaged));
    addVehicle(QStringLiteral("Glider"), QStringLiteral("3040"));
    QVERIFY(!add->isVisible());
    QVERIFY(!ui.log.isEmpty());
    QVERIFY2(
        ui.log.front().contains(QStringLiteral("was added, but its year of introduction was not kept")) &&
            ui.log.front().contains(facts) && ui.log.front().contains(QStringLiteral("not closed")),
        qPrintable(ui.log.front()));
    QCOMPARE(Bytes(facts), damaged);
    QCOMPARE(units.program->window->database()->tables.VehicleTable.back().name, std::string("Glider"));
    QCOMPARE(lastVehicleYear(), std::nullopt);
}

void UnitsWindowTest::theStatusNeverCoversTheTable() {
    UnitsProgram units;
    QDialog& window = units.open();
    QTRY_VERIFY(window.isVisible());
    QVERIFY(Pick(window, "cboFaction", QStringLiteral("The Draconis Combine")));
    QVERIFY(Pick(window, "cboTech", QStringLiteral("InnerSphere 3025")));
    const auto& status = Get<QLabel>(window, "lblStatus");
    const QTableView& table = Table(window);
    // The longest status at the least size the window takes, then wider and narrower again.
    for (const int extra : {0, 400, 0}) {
        window.resize(window.minimumSizeHint().width() + extra, 1);
        // The wait lets the layout apply the resize before the geometry is measured.
        QTest::qWait(50);
        QVERIFY2(status.height() >= status.heightForWidth(status.width()),
                 qPrintable(QStringLiteral("%1 px for %2")
                                .arg(status.height())
                                .arg(status.heightForWidth(status.width()))));
        // The status must start below the table's bottom edge, never overlap it.
        QVERIFY(status.geometry().top() >= table.geometry().bottom());
    }
}

// QTEST_MAIN supplies main. The moc output for this file's Q_OBJECT class is included here.
QTEST_MAIN(UnitsWindowTest)
#include "UnitsWindowTest.moc"

void UnitsWindowTest::ownedCountsAreTypedInTheTableAndOnlyUnitsIOwnAreDrawn() {
    UnitsProgram units;
    FakeUi& ui = units.program->ui;
    QDialog& window = units.open();

    // A count typed into the Owned column, as a keyboard user does, goes to the collection at once.
    QVERIFY(SelectByName(window, QStringLiteral("Ryu Custom")));
    QTableView& table = Table(window);
    // Moving the current index to the Owned cell of the Ryu's row makes typing start an editor
    // there.
    table.setCurrentIndex(table.currentIndex().siblingAtColumn(kOwned));
    // Typing a digit opens a spin box editor already holding that value.
    QTest::keyClicks(&table, QStringLiteral("3"));
    auto* editor = table.findChild<QSpinBox*>();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->value(), 3);
    // Return commits the count. QTRY waits until collection.csv in the user's folder holds the
    // header and the Ryu's row.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(Bytes(units.userFile("collection.csv")),
                 QByteArray("name,designation,count\nRyu Custom,RYU-1,3\n"));
    QCOMPARE(table.currentIndex().siblingAtColumn(kOwned).data().toString(), QStringLiteral("3"));
    QVERIFY2(ui.log.isEmpty(), qPrintable(ui.log.join(QLatin1Char('|'))));

    auto& ownedOnly = Get<QCheckBox>(window, "chkOwnedOnly");
    ownedOnly.setFocus();
    // Space toggles "owned only", leaving just the one unit with a count.
    QTest::keyClick(&ownedOnly, Qt::Key_Space);
    QCOMPARE(Column(window, kName), QStringList{QStringLiteral("Ryu Custom")});
    window.close();

    // "Only units I own": every 'Mech drawn is one of the three Ryus, never more than three a roster, and a
    // slot nothing owned can fill says so.
    QVERIFY(Apply(*units.program, {QStringLiteral("type=Regimental Combat Team"),
                                   QStringLiteral("faction=The Draconis Combine"), QStringLiteral("name=Ryu"),
                                   QStringLiteral("damage=None"), QStringLiteral("tech=InnerSphere 3025")}));
    // The main window's own checkbox, chkOwned, is a different control from the dialog's
    // chkOwnedOnly.
    auto& onlyOwned = units.program->get<QCheckBox>("chkOwned");
    onlyOwned.setFocus();
    QTest::keyClick(&onlyOwned, Qt::Key_Space);
    QVERIFY(onlyOwned.isChecked());
    bool drawn = false;
    // All five seeds are run. Each roster must hold a "no owned" line for a slot nothing owned can
    // fill and at most three Ryu lines, since three are owned.
    for (int seed = 1; seed <= 5; ++seed) {
        ui.inputs.push_back(QString::number(seed));
        units.program->get<QAction>("mnuGenerateSeed").trigger();
        const QStringList lines = units.program->lines();
        QVERIFY(!lines.filter(QStringLiteral("no owned")).isEmpty());
        QVERIFY(lines.filter(QStringLiteral("Ryu Custom")).size() <= 3);
        drawn = drawn || !lines.filter(QStringLiteral("Ryu Custom")).isEmpty();
        // The main window's Label1 must mention the owned setting, marked by a middle dot.
        QVERIFY2(units.program->get<QLabel>("Label1").text().contains(QStringLiteral(" \u00b7 owned ")),
                 qPrintable(units.program->get<QLabel>("Label1").text()));
    }
    QVERIFY(drawn);
    // Nothing to warn of: the collection was read whole.
    QVERIFY2(ui.log.filter(QStringLiteral("message")).isEmpty(), qPrintable(ui.log.join(QLatin1Char('|'))));
}
