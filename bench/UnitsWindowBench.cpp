// The Units window over 10,000 records on the offscreen platform: opening it (records listed, texts made,
// first paint) and filtering it (one filter text applied and painted), which must stay within one frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <memory>
#include <string>

#include "FakeUi.h"
#include "app/frmUnits.h"
#include "vocabulary/Lists.h"

namespace {

// Equals 7,000 + 2,000 + 1,000 from MakeTables; the row checks compare against it, so a change to
// those loops must change this too.
constexpr int kRecords = 10000;

// 7,000 'Mechs over every class and level, 2,000 vehicles and 1,000 fighters, with ratings that differ.
ostravane::UnitTables MakeTables() {
    using namespace ostravane;
    // Records are built once in main, so no benchmark times their making.
    UnitTables tables;
    const char* const classes[] = {"Light", "Medium", "Heavy", "Assault"};
    for (int i = 0; i < 7000; ++i) {
        MechRecord& mech = tables.MechTable.emplace_back();
        // Writing i as 4c + ..., i % 4 cycles through all four classes.
        mech.weightClass = classes[i % 4];
        mech.designation = "D-" + std::to_string(i);
        mech.name = "Mech " + std::to_string(i);
        // Combat values run from 300 to 1999.
        mech.combatValue = std::to_string(300 + i % 1700);
        // Each availability column is offset by its index, giving values 0 to 6.
        for (size_t k = 0; k < kAvailabilityColumns; ++k) mech.availability[k] = std::to_string((i + k) % 7);
        // The level changes every four records. With i = 4l + c, each of the 20 records i = 0 to
        // 19 pairs class c with level l exactly once.
        mech.tech = std::string(kConcreteTechLevels[static_cast<size_t>(i / 4 % 5)].text);
        // Tonnages run from 20 to 100 in steps of 5.
        mech.tonnage = std::to_string(20 + 5 * (i % 17));
    }
    for (int i = 0; i < 2000; ++i) {
        // Every third vehicle (i divisible by 3) is CLAN, and the vehicle types cycle in order.
        tables.VehicleTable.push_back(
            {"Vehicle " + std::to_string(i), std::to_string(10 + i % 90),
             std::string(kVehicleTypes[static_cast<size_t>(i) % kVehicleTypes.size()]),
             i % 3 == 0 ? "CLAN" : "IS"});
    }
    for (int i = 0; i < 1000; ++i) {
        // Fighters use only the first three classes, since i % 3 never reaches "Assault".
        tables.AeroTable.push_back(
            {"Fighter " + std::to_string(i), classes[i % 3],
             std::string(kFighterTechs[static_cast<size_t>(i) % kFighterTechs.size()])});
    }
    tables.userRows = {100, 20, 10};
    return tables;
}

// Created after the QApplication in main and shared by every benchmark, so the database is built
// only once.
struct Pool {
    ostravane::SharedDatabase database = ostravane::MakeUnitDatabase(MakeTables());
    ostravane::testing::FakeUi ui;
};

// main resets it before the QApplication is destroyed.
std::unique_ptr<Pool> pool;

// Counts the rows of tblUnits' model, which after filtering are the rows left shown.
int ShownRows(const ostravane::frmUnits& window) {
    return window.findChild<QTableView*>(QStringLiteral("tblUnits"))->model()->rowCount();
}

void BM_OpenUnitsWindow(benchmark::State& state) {
    // Each iteration builds and destroys a window, so destruction is timed as well.
    for (auto _ : state) {
        ostravane::frmUnits window(pool->ui, {});
        window.SetDatabase(pool->database);
        window.show();
        window.repaint();
        // Runs the events that showing and painting queued, so their cost falls inside the
        // iteration.
        QApplication::processEvents();
        // break stops the loop right after SkipWithError, so no iteration is timed once the check
        // fails.
        if (ShownRows(window) != kRecords) {
            state.SkipWithError("the window does not show every record");
            break;
        }
    }
    // Items are records, so the rate reads as records handled per second.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OpenUnitsWindow)->Unit(benchmark::kMillisecond);

// Typing into the filter: each text narrows or widens the table, which is painted again.
void BM_FilterUnits(benchmark::State& state) {
    // The setup before the loop is not timed.
    ostravane::frmUnits window(pool->ui, {});
    window.SetDatabase(pool->database);
    window.show();
    QApplication::processEvents();
    auto* filter = window.findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    const QString texts[] = {QStringLiteral("m"), QStringLiteral("mech 1"), QStringLiteral("mech 12"),
                             QStringLiteral("3050"), QString()};
    size_t next = 0;
    for (auto _ : state) {
        // Cycles through five texts. Every fifth one is empty, which widens the table back to all
        // records.
        filter->setText(texts[next++ % std::size(texts)]);
        window.repaint();
        QApplication::processEvents();
    }
    // Checked only when the last text set was the empty one, that is when the iteration count is a
    // multiple of five.
    if (filter->text().isEmpty() && ShownRows(window) != kRecords)
        state.SkipWithError("the filter lost records");
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FilterUnits)->Unit(benchmark::kMillisecond);

// Choosing a faction and a level: the chances of every record read from the pickers' index.
void BM_ChooseFactionAndLevel(benchmark::State& state) {
    ostravane::frmUnits window(pool->ui, {});
    window.SetDatabase(pool->database);
    window.show();
    QApplication::processEvents();
    auto* faction = window.findChild<QComboBox*>(QStringLiteral("cboFaction"));
    auto* tech = window.findChild<QComboBox*>(QStringLiteral("cboTech"));
    // The level is fixed once; only the faction changes inside the loop.
    tech->setCurrentIndex(tech->findText(QStringLiteral("Any InnerSphere")));
    const int factions[] = {faction->findText(QStringLiteral("The Draconis Combine")),
                            faction->findText(QStringLiteral("Random"))};
    size_t next = 0;
    for (auto _ : state) {
        // Alternating between two factions makes every iteration a real change, since setting the
        // current index again does not emit a change signal.
        faction->setCurrentIndex(factions[next++ % std::size(factions)]);
        window.repaint();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ChooseFactionAndLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A platform already chosen in the environment is kept. This must come before the
    // QApplication, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    pool = std::make_unique<Pool>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A non-empty log of FakeUi requests fails the run with status 1, after the benchmarks report.
    const bool clean = pool->ui.log.isEmpty();
    if (!clean) qWarning("unexpected desktop requests: %s", qPrintable(pool->ui.log.join(QLatin1Char('\n'))));
    // Destroyed while the QApplication still exists, since the pool holds the fake UI and the
    // database used by the windows.
    pool.reset();
    return clean ? 0 : 1;
}
