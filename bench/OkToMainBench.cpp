// From "Ok" on the splash window to the main window shown and painted, its lists filled and its remembered
// selections put back, over the shipped databases, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "FakeUi.h"
#include "app/frmMain.h"

namespace {

// Notes when the main window has painted itself.
class PaintWatch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

QWidget* Splash() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmAbout")) return widget;
    }
    return nullptr;
}

void BM_OkToMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        ostravane::testing::FakeUi ui;
        auto window =
            std::make_unique<ostravane::frmMain>(ui, QCoreApplication::applicationDirPath().toStdString());
        QWidget* splash = Splash();
        if (splash == nullptr || !QTest::qWaitForWindowExposed(splash)) {
            state.SkipWithError("no splash window");
            break;
        }
        PaintWatch watch;
        window->installEventFilter(&watch);
        auto* ok = splash->findChild<QPushButton*>(QStringLiteral("cmdOk"));
        ok->setFocus();

        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(ok, Qt::Key_Return);
        while (!watch.painted && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);

        if (!watch.painted || !window->isVisible() || splash->isVisible() ||
            window->tables().MechTable.empty()) {
            state.SkipWithError("the main window did not come up over the loaded databases");
            break;
        }
        if (!ui.log.isEmpty()) {
            state.SkipWithError(qPrintable(ui.log.join(QLatin1Char('\n'))));
            break;
        }
    }
}
// After the first run the settings hold the window's place and the selections, as at a usual start.
BENCHMARK(BM_OkToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of this run alone, never the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ostravane"));
    QApplication::setApplicationName(QStringLiteral("Ostravane"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
