/*
 * Drives the real main window through loading, saving and using rosters by calling its menu
 * handlers directly. FakeUi answers file dialogs from its fileNames queue and records every
 * desktop request in its log. A single Window, built in main once QApplication exists, is shared
 * by every benchmark, so each one checks or clears the log it leaves behind. main returns 1 if any
 * request is still logged when the benchmarks finish.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FakeUi.h"
#include "SampleRoster.h"
#include "app/RosterView.h"
#include "app/frmMain.h"
#include "roster/RosterFile.h"

namespace {

constexpr int kLines = 100000;

std::vector<std::string> MakeRoster() { return ostravane::bench::MakeRoster(kLines); }

// The real main window, shown on the offscreen platform over the shipped databases, with a scripted desktop.
struct Window {
    // Members are built in declaration order, so the folder exists before roster takes a path
    // inside it.
    QTemporaryDir folder;
    ostravane::testing::FakeUi ui;
    ostravane::frmMain main{ui, QCoreApplication::applicationDirPath().toStdString()};
    QString roster = folder.filePath(QStringLiteral("roster.txt"));

    Window() {
        // The databases are loaded before any roster, as at a normal start.
        main.LoadStuff();
        // Without a roster file no benchmark could run, so a failed write ends the process.
        if (auto error = ostravane::WriteRoster(roster.toStdString(), MakeRoster())) {
            qFatal("%s", ostravane::Describe(*error).c_str());
        }
    }

    int shownLines() const {
        // The roster list is found by its object name, and its row count is the number of lines
        // shown.
        return main.findChild<ostravane::RosterView*>(QStringLiteral("List1"))->count();
    }

    /// True when the command asked only for its file dialog (no message); forgets what was asked.
    bool onlyTheDialogWasShown() {
        // Passes only when the log holds exactly one entry, and that entry names a dialog.
        const bool clean = ui.log.size() == 1 && ui.log.first().contains(QLatin1String(" dialog "));
        if (!clean) qWarning("%s", qPrintable(ui.log.join(QLatin1Char('\n'))));
        // The log is cleared even on failure, so one check cannot spill into the next.
        ui.log.clear();
        return clean;
    }
};

// Global so that main can build it after QApplication and destroy it before QApplication goes.
std::unique_ptr<Window> window;

void BM_LoadRosterIntoWindow(benchmark::State& state) {
    for (auto _ : state) {
        // Queues the answer the file dialog will return.
        window->ui.fileNames.push_back(window->roster);
        window->main.mnuLoad_Click();
        // Lets the window lay out and paint the new list.
        QApplication::processEvents();
        if (!window->onlyTheDialogWasShown() || window->shownLines() != kLines) {
            state.SkipWithError("the roster did not come back whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_LoadRosterIntoWindow)->Unit(benchmark::kMillisecond);

void BM_SaveRosterFromWindow(benchmark::State& state) {
    // Loaded once, outside the loop, and the load's dialog entry is cleared from the log.
    window->ui.fileNames.push_back(window->roster);
    window->main.mnuLoad_Click();
    window->ui.log.clear();
    const QString saved = window->folder.filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        window->ui.fileNames.push_back(saved);
        // Every iteration overwrites the same saved file.
        window->main.mnuSave_Click();
        if (!window->onlyTheDialogWasShown()) {
            state.SkipWithError("saving the roster failed");
            break;
        }
    }
    // A saved file of the same size as the one loaded is the check that the whole roster was
    // written.
    if (QFileInfo(saved).size() != QFileInfo(window->roster).size()) {
        state.SkipWithError("the saved roster differs in size from the loaded one");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SaveRosterFromWindow)->Unit(benchmark::kMillisecond);

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A 20 MB file of nothing but line ends: the most lines a file of that size can hold. Run this benchmark
// alone
// (--benchmark_filter=EmptyLines): the peak memory it reports is the process's since it started.
void BM_LoadTwentyMegabytesOfEmptyLines(benchmark::State& state) {
    constexpr size_t kBytes = 20'000'000;
    const QString file = window->folder.filePath(QStringLiteral("empty-lines.txt"));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(file.toStdString(), std::ios::binary) << std::string(kBytes, '\n');
    for (auto _ : state) {
        window->ui.fileNames.push_back(file);
        window->main.mnuLoad_Click();
        QApplication::processEvents();
        // One shown line is expected for each '\n', so 20,000,000 lines.
        if (!window->onlyTheDialogWasShown() || window->shownLines() != static_cast<int>(kBytes)) {
            state.SkipWithError("the file did not come back whole");
            break;
        }
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_LoadTwentyMegabytesOfEmptyLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 200,000-line roster used as a user would: paging down through it, selecting from the top to the end with
// the keyboard, and copying the selection.
void BM_UseLongRoster(benchmark::State& state) {
    constexpr int kLongLines = 200000;
    const QString file = window->folder.filePath(QStringLiteral("long.txt"));
    if (ostravane::WriteRoster(file.toStdString(), ostravane::bench::MakeRoster(kLongLines))) {
        state.SkipWithError("cannot write the roster");
        return;
    }
    window->ui.fileNames.push_back(file);
    window->main.mnuLoad_Click();
    window->ui.log.clear();
    auto* list = window->main.findChild<ostravane::RosterView*>(QStringLiteral("List1"));
    for (auto _ : state) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        // Each PageDown is followed by a forced repaint, so the cost of painting every page is
        // counted.
        for (int page = 0; page < 50; ++page) {
            QTest::keyClick(list, Qt::Key_PageDown);
            list->viewport()->repaint();
        }
        QTest::keyClick(list, Qt::Key_Home);
        // Shift+End after Home selects every row from the first to the last.
        QTest::keyClick(list, Qt::Key_End, Qt::ShiftModifier);
        list->viewport()->repaint();
        window->main.mnuCopy_Click();
        // Only a clipboard request may be logged, the cursor must end on the last row, and the
        // copied text must hold one newline per line.
        if (window->ui.log != QStringList{QStringLiteral("clipboard")} ||
            list->currentRow() != kLongLines - 1 ||
            window->ui.clipboard.count(QLatin1Char('\n')) != kLongLines) {
            state.SkipWithError("the roster was not paged, selected and copied");
            break;
        }
        // Cleared so that the next iteration's check starts from an empty log.
        window->ui.log.clear();
    }
    state.SetItemsProcessed(state.iterations() * kLongLines);
}
BENCHMARK(BM_UseLongRoster)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless the environment names another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Built after QApplication and Initialize, before any benchmark uses it.
    window = std::make_unique<Window>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool clean = window->ui.log.isEmpty();
    if (!clean)
        qWarning("unexpected desktop requests: %s", qPrintable(window->ui.log.join(QLatin1Char('\n'))));
    // Destroyed here, while QApplication still exists.
    window.reset();
    return clean ? 0 : 1;
}
