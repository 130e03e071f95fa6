/*
 * Drives the main window through Qt's test tools to check where an added unit is written and how a
 * start without databases behaves. Each test builds throwaway folders and points XDG_DATA_HOME
 * into one of them. It then starts frmMain through Start and checks FakeUi's log, the window's
 * tables and the files on disk. The first test adds a fighter, closes the window and starts a
 * second one on the same folders, once per row of its data function.
 */
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "AppTestSupport.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "install/DataFolders.h"

using namespace ostravane;
using namespace ostravane::testing;
namespace fs = std::filesystem;

namespace {

// The main window started as main() starts it: shipped databases searched for around `programFolder`, the
// user's folder taken from the environment. Loads the databases as "Ok" on the splash window does.
std::unique_ptr<frmMain> Start(FakeUi& ui, const fs::path& programFolder) {
    auto window = std::make_unique<frmMain>(ui, StartupDataFolders(programFolder));
    QWidget* splash = TopLevel("frmAbout");
    if (splash == nullptr) qFatal("no splash window");
    QTest::mouseClick(&Get<QWidget>(*splash, "cmdOk"), Qt::LeftButton);
    return window;
}

// Leaves only read permission on each entry directly inside the folder, without descending into
// subfolders. The folder itself keeps read and search permission, so its files can still be listed
// and read but nothing in it can be changed or added.
void MakeReadOnly(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

}  // namespace

class UserUnitsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Two rows run the same steps twice: once with the shipped folder writable and once with it
    // read-only.
    void addedUnitGoesToTheUserFolderAndIsReadAtOnceAndAtTheNextStart_data();
    void addedUnitGoesToTheUserFolderAndIsReadAtOnceAndAtTheNextStart();
    void missingDatabasesAreNamedInAWarningAndTheWindowStillOpens();
};

void UserUnitsWindowTest::addedUnitGoesToTheUserFolderAndIsReadAtOnceAndAtTheNextStart_data() {
    QTest::addColumn<bool>("readOnlyShipped");
    QTest::newRow("writable shipped folder") << false;
    QTest::newRow("read-only shipped folder") << true;
}

void UserUnitsWindowTest::addedUnitGoesToTheUserFolderAndIsReadAtOnceAndAtTheNextStart() {
    QFETCH(bool, readOnlyShipped);
    TempDir program;
    TempDir dataHome;
    QVERIFY(FixtureDatabases().WriteTo(QString::fromStdString(program.path().string())));
    const fs::path shippedFighters = program.path() / "aerodata.dat";
    // Read before any window runs, so that the later comparison proves adding a unit left the
    // shipped file byte for byte as it was.
    const std::string shippedBefore = TempDir::Read(shippedFighters);
    if (readOnlyShipped) MakeReadOnly(program.path());
    // The user folder does not exist yet: the first added unit creates it.
    const fs::path userFolder = dataHome.path() / "share" / "ostravane";
    const ScopedEnv xdg("XDG_DATA_HOME", (dataHome.path() / "share").c_str());

    size_t shippedFighterCount = 0;
    {
        FakeUi ui;
        std::unique_ptr<frmMain> window = Start(ui, program.path());
        QVERIFY(window->isVisible());
        shippedFighterCount = window->tables().AeroTable.size();
        QVERIFY(shippedFighterCount > 0);

        Get<QAction>(*window, "mnuAddFighter").trigger();
        QWidget* dialog = window->findChild<QWidget*>(QStringLiteral("frmAdd"));
        QVERIFY(dialog != nullptr);
        QTRY_VERIFY(dialog->isVisible());
        QTest::keyClicks(&Get<QLineEdit>(*dialog, "txtMechName"), QStringLiteral("Tester"));
        QTest::mouseClick(&Get<QPushButton>(*dialog, "cmdComtinue"), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
        // An empty log means no message was shown, even in the row where the shipped folder could
        // not be written.
        QCOMPARE(ui.log, QStringList());
        // The running window draws from the new unit at once.
        QCOMPARE(window->tables().AeroTable.size(), shippedFighterCount + 1);
        QCOMPARE(window->tables().AeroTable.back().name, std::string("Tester"));
    }

    QCOMPARE(TempDir::Read(shippedFighters), shippedBefore);
    QCOMPARE(TempDir::Read(userFolder / "aerodata.dat"),
             std::string("\"Tester\",\"LIGHT\",\"Inner Sphere 3025\"\r\n"));

    FakeUi ui;
    std::unique_ptr<frmMain> restarted = Start(ui, program.path());
    QCOMPARE(ui.log, QStringList());
    const auto& fighters = restarted->tables().AeroTable;
    // The restarted window reads the user's file after the shipped one, so the one added fighter
    // is the last row.
    QCOMPARE(fighters.size(), shippedFighterCount + 1);
    QCOMPARE(fighters.back().name, std::string("Tester"));
}

void UserUnitsWindowTest::missingDatabasesAreNamedInAWarningAndTheWindowStillOpens() {
    TempDir empty;
    const fs::path programFolder = empty.path() / "bin";
    fs::create_directories(programFolder);
    const ScopedEnv xdg("XDG_DATA_HOME", (empty.path() / "data").c_str());

    FakeUi ui;
    std::unique_ptr<frmMain> window = Start(ui, programFolder);
    QVERIFY(window->isVisible());
    QVERIFY(window->tables().MechTable.empty());
    // Exactly one entry is logged: a warning naming both folders searched, the program's own and
    // share/ostravane beside its parent.
    QCOMPARE(ui.log.size(), 1);
    QVERIFY2(ui.log[0].startsWith(QStringLiteral("message [warning] Ostravane: ")), qPrintable(ui.log[0]));
    for (const fs::path& searched : {programFolder, empty.path() / "share" / "ostravane"})
        QVERIFY2(ui.log[0].contains(QString::fromStdString(searched.string())), qPrintable(ui.log[0]));
}

// A Q_OBJECT class defined in a .cpp file needs its moc output included after it, and QTEST_MAIN
// supplies main to run the slots.
QTEST_MAIN(UserUnitsWindowTest)
#include "UserUnitsWindowTest.moc"
