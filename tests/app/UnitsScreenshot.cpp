// Draws the Units window over the shipped databases beside the executable and one unit of the user's own,
// with the Draconis Combine at 3025 chosen, into the PNG file named on the command line. Run it under
// xvfb-run so that the real fonts are used (see the README).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "FakeUi.h"
#include "app/frmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: app_units_screenshot UNITS.png\n");
        return 2;
    }
    // The user's folder is a temporary directory that is removed when `user` goes out of scope at
    // the end of main, so the picture leaves no files behind.
    QTemporaryDir user;
    QFile mine(QDir(user.path()).filePath(QStringLiteral("mechdata.dat")));
    // One 'Mech record in the database's quoted, comma-separated layout, ended by CRLF. A failure
    // to create the folder, open the file or write it ends the program with status 1 before any
    // window is built.
    if (!user.isValid() || !mine.open(QIODevice::WriteOnly) ||
        mine.write(
            "\"HEAVY\",\"DRG-K\",\"Dragon Kai\",\"1180\",3,6,2,3,2,3,3,2,2,3,0,0,0,0,0,0,\"InnerSphere "
            "3025\",\"60\"\r\n") < 0) {
        std::fprintf(stderr, "cannot write the user's unit\n");
        return 1;
    }
    mine.close();
    // The folder holding the executable serves both as the main data folder and as the only entry
    // of the second DataFolders member.
    const std::filesystem::path shipped = QCoreApplication::applicationDirPath().toStdString();
    ostravane::testing::FakeUi ui;
    ostravane::frmMain window(ui, ostravane::DataFolders{shipped, {shipped}, user.path().toStdString()});
    // Building the main window may raise the About window; its OK button is pressed, as a user
    // would, before the Units window is opened.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("frmAbout"))
            QTest::mouseClick(top->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    }
    window.findChild<QAction*>(QStringLiteral("mnuUnits"))->trigger();
    auto* units = window.findChild<QDialog*>(QStringLiteral("frmUnits"));
    // If `text` is not found, findText gives -1 and the combo box is left with no selection.
    const auto choose = [units](const char* name, const char* text) {
        auto* combo = units->findChild<QComboBox*>(QLatin1String(name));
        combo->setCurrentIndex(combo->findText(QLatin1String(text)));
    };
    choose("cboFaction", "The Draconis Combine");
    choose("cboTech", "InnerSphere 3025");
    choose("cboKind", "'Mechs");
    auto* table = units->findChild<QTableView*>(QStringLiteral("tblUnits"));
    table->sortByColumn(3, Qt::AscendingOrder);
    units->resize(units->sizeHint().width(), 560);
    if (!QTest::qWaitForWindowExposed(units)) return 1;
    // Each row named Dragon Kai becomes current in turn, so the last such row ends up selected and
    // scrolled to the middle of the view.
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 1).data().toString() != QLatin1String("Dragon Kai")) continue;
        table->setCurrentIndex(table->model()->index(row, 1));
        table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
    }
    // The wait lets pending events, such as the scroll and the repaint, run before the grab.
    QTest::qWait(200);
    // Messages recorded by the FakeUi are printed but do not change the exit status.
    if (!ui.log.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(ui.log.join(QLatin1Char('\n'))));
    // Exits with 0 only when the grabbed picture is saved to the path given.
    return units->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
