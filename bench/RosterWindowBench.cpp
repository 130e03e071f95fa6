#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "FakeUi.h"
#include "SampleRoster.h"
#include "app/frmMain.h"
#include "roster/RosterFile.h"

namespace {

constexpr int kLines = 100000;

std::vector<std::string> MakeRoster() { return ostravane::bench::MakeRoster(kLines); }

// The real main window, shown on the offscreen platform over the shipped databases, with a scripted desktop.
struct Window {
    QTemporaryDir folder;
    ostravane::testing::FakeUi ui;
    ostravane::frmMain main{ui, QCoreApplication::applicationDirPath().toStdString()};
    QString roster = folder.filePath(QStringLiteral("roster.txt"));

    Window() {
        main.LoadStuff();
        if (auto error = ostravane::WriteRoster(roster.toStdString(), MakeRoster())) {
            qFatal("%s", ostravane::Describe(*error).c_str());
        }
    }

    int shownLines() const { return main.findChild<QListWidget*>(QStringLiteral("List1"))->count(); }

    /// True when the command asked only for its file dialog (no message); forgets what was asked.
    bool onlyTheDialogWasShown() {
        const bool clean = ui.log.size() == 1 && ui.log.first().contains(QLatin1String(" dialog "));
        if (!clean) qWarning("%s", qPrintable(ui.log.join(QLatin1Char('\n'))));
        ui.log.clear();
        return clean;
    }
};

std::unique_ptr<Window> window;

void BM_LoadRosterIntoWindow(benchmark::State& state) {
    for (auto _ : state) {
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
    window->ui.fileNames.push_back(window->roster);
    window->main.mnuLoad_Click();
    window->ui.log.clear();
    const QString saved = window->folder.filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        window->ui.fileNames.push_back(saved);
        window->main.mnuSave_Click();
        if (!window->onlyTheDialogWasShown()) {
            state.SkipWithError("saving the roster failed");
            break;
        }
    }
    if (QFileInfo(saved).size() != QFileInfo(window->roster).size()) {
        state.SkipWithError("the saved roster differs in size from the loaded one");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SaveRosterFromWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    window = std::make_unique<Window>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool clean = window->ui.log.isEmpty();
    if (!clean)
        qWarning("unexpected desktop requests: %s", qPrintable(window->ui.log.join(QLatin1Char('\n'))));
    window.reset();
    return clean ? 0 : 1;
}
