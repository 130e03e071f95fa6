// Draws the main window after one generation over the fixture databases into the first PNG file named on
// the command line, and the About and Credits windows into the second and third when they are given. Run it
// under xvfb-run so that the real fonts are used (see the README).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "FakeUi.h"
#include "FixtureDatabases.h"
#include "app/frmMain.h"

namespace {

QWidget* TopLevel(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(name)) return top;
    }
    return nullptr;
}

void Choose(ostravane::frmMain& window, const char* name, const char* text) {
    auto* combo = window.findChild<QComboBox*>(QLatin1String(name));
    combo->setCurrentIndex(combo->findText(QLatin1String(text)));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: app_screenshot MAIN.png [ABOUT.png [CREDITS.png]]\n");
        return 2;
    }
    QTemporaryDir folder;
    if (!folder.isValid() || !ostravane::testing::FixtureDatabases().WriteTo(folder.path())) {
        std::fprintf(stderr, "cannot write the databases\n");
        return 1;
    }
    ostravane::testing::FakeUi ui;
    ostravane::frmMain window(ui, folder.path().toStdString());
    QTest::mouseClick(TopLevel("frmAbout")->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    Choose(window, "cboUnitType", "Company");
    Choose(window, "cboFaction", "The Draconis Combine");
    window.findChild<QLineEdit*>(QStringLiteral("txtUnitName"))->setText(QStringLiteral("Ryuken-ni"));
    Choose(window, "cboUDam", "Heavy");
    Choose(window, "cboTechLvl", "InnerSphere 3025");
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdGenerate")), Qt::LeftButton);
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    QTest::qWait(200);
    if (!ui.log.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(ui.log.join(QLatin1Char('\n'))));
    bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    if (argc > 2) {
        window.findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
        QWidget* about = TopLevel("frmAbout");
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QTest::qWait(200);
        saved = about->grab().save(QString::fromLocal8Bit(argv[2])) && saved;
        if (argc > 3) saved = TopLevel("frmCredits")->grab().save(QString::fromLocal8Bit(argv[3])) && saved;
    }
    return saved ? 0 : 1;
}
