// The close control and File > Exit must end the real process whatever else is open. Each case runs this
// executable again as a child with the real desktop services and the real event loop, and waits for it to
// end.
#include <QtTest/qtestspontaneevent.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "FixtureDatabases.h"
#include "app/QtUiServices.h"
#include "app/frmMain.h"

using namespace ostravane;
using namespace ostravane::testing;

namespace {

const char* const kChildFlag = "--quit-child";

// The real desktop services, except that the boxes and dialogs, which nobody can answer in a child process,
// answer at once: Yes to a Yes/No question, No to "Save before quitting?", and `file` to the open dialog.
// Quitting is the real thing.
class AnsweringDesktop : public QtUiServices {
  public:
    QString file;

    void message(QWidget*, const QString&, const QString& text, Icon) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    Answer ask(QWidget*, const QString&, const QString&, Buttons buttons, Icon, Answer) override {
        return buttons == Buttons::YesNoCancel ? Answer::No : Answer::Yes;
    }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&, const QString&) override { return file; }
    void beep() override {}
};

QWidget* TopLevel(const char* objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(objectName)) return widget;
    }
    qFatal("no window %s", objectName);
    return nullptr;
}

template <typename T>
T& Child(const QObject& root, const char* objectName) {
    T* found = root.findChild<T*>(QString::fromLatin1(objectName));
    if (found == nullptr) qFatal("no control %s", objectName);
    return *found;
}

// A close request as the window manager's close control sends it; posted, it arrives at the next turn of
// the event loop, also one that a running command lets through.
void PostCloseControl(QWidget& window) {
    auto* close = new QCloseEvent;
    QSpontaneKeyEvent::setSpontaneous(close);
    QCoreApplication::postEvent(window.windowHandle(), close);
}

void Choose(frmMain& window, const char* list, const char* text) {
    auto& combo = Child<QComboBox>(window, list);
    combo.setCurrentIndex(combo.findText(QLatin1String(text)));
}

using Scenario = std::function<void(frmMain&, AnsweringDesktop&, const QString& folder)>;

const std::map<QString, Scenario>& Scenarios() {
    static const std::map<QString, Scenario> scenarios = {
        {QStringLiteral("close control, About shown"),
         [](frmMain& window, AnsweringDesktop&, const QString&) {
             Child<QAction>(window, "mnuAbout").trigger();
             PostCloseControl(window);
         }},
        {QStringLiteral("close control, Credits shown over a hidden About"),
         [](frmMain& window, AnsweringDesktop&, const QString&) {
             Child<QAction>(window, "mnuAbout").trigger();
             QWidget* about = TopLevel("frmAbout");
             Child<QPushButton>(*about, "Command1").click();
             Child<QPushButton>(*about, "cmdOk").click();
             PostCloseControl(window);
         }},
        {QStringLiteral("close control, Add dialog open"),
         [](frmMain& window, AnsweringDesktop&, const QString&) {
             Child<QAction>(window, "mnuAddMech").trigger();
             PostCloseControl(window);
         }},
        {QStringLiteral("close control while a roster is generated"),
         [](frmMain& window, AnsweringDesktop&, const QString&) {
             Choose(window, "cboUnitType", "Company");
             Choose(window, "cboFaction", "Comstar");
             Child<QLineEdit>(window, "txtUnitName").setText(QStringLiteral("Quitters"));
             Choose(window, "cboUDam", "None");
             PostCloseControl(window);
             Child<QPushButton>(window, "cmdGenerate").click();
         }},
        {QStringLiteral("close control while a roster is loaded"),
         [](frmMain& window, AnsweringDesktop& desktop, const QString& folder) {
             desktop.file = QDir(folder).filePath(QStringLiteral("mechdata.dat"));
             PostCloseControl(window);
             Child<QAction>(window, "mnuLoad").trigger();
         }},
        {QStringLiteral("Exit with Credits shown"),
         [](frmMain& window, AnsweringDesktop&, const QString&) {
             Child<QAction>(window, "mnuAbout").trigger();
             QWidget* about = TopLevel("frmAbout");
             Child<QPushButton>(*about, "Command1").click();
             Child<QPushButton>(*about, "cmdOk").click();
             Child<QAction>(window, "mnuEnd").trigger();
         }},
    };
    return scenarios;
}

// The child: the program over the fixture databases, driven through one scenario once the event loop runs.
int RunChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const auto scenario = Scenarios().find(QString::fromLocal8Bit(argv[2]));
    if (scenario == Scenarios().end()) qFatal("no scenario %s", argv[2]);
    QTemporaryDir folder;
    if (!folder.isValid() || !FixtureDatabases().WriteTo(folder.path())) qFatal("cannot write the fixture");

    AnsweringDesktop desktop;
    frmMain window(desktop, folder.path().toStdString());
    QTimer::singleShot(0, &window, [&] {
        Child<QPushButton>(*TopLevel("frmAbout"), "cmdOk").click();
        if (!window.isVisible()) qFatal("the main window did not appear");
        scenario->second(window, desktop, folder.path());
    });
    return QApplication::exec();
}

}  // namespace

class QuitTest : public QObject {
    Q_OBJECT

  private slots:
    void processEnds_data() {
        QTest::addColumn<QString>("scenario");
        for (const auto& [name, scenario] : Scenarios()) QTest::newRow(qPrintable(name)) << name;
    }

    void processEnds() {
        QFETCH(QString, scenario);
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QString::fromLatin1(kChildFlag), scenario});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start();
        QVERIFY(child.waitForStarted());
        // A few seconds are plenty, also under the sanitizers; a dropped quit never ends.
        const bool ended = child.waitForFinished(20000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(ended, qPrintable(QStringLiteral("still running: %1").arg(errors)));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("message: ")), qPrintable(errors));
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(argc, argv);
    QApplication app(argc, argv);
    QuitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "QuitTest.moc"
