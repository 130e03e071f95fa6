#include <QApplication>

#include "app/QtUiServices.h"
#include "app/Version.h"
#include "app/Widgets.h"
#include "app/frmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostravane"));
    QApplication::setApplicationVersion(
        QString::fromUtf8(ostravane::kVersion.data(), static_cast<qsizetype>(ostravane::kVersion.size())));
    QApplication::setWindowIcon(ostravane::ProgramIcon());
    // The program ends only through File > Exit or the main window's close control, both of which quit.
    QApplication::setQuitOnLastWindowClosed(false);

    ostravane::QtUiServices ui;
    // The databases sit beside the executable.
    ostravane::frmMain window(ui, QCoreApplication::applicationDirPath().toStdString());
    return QApplication::exec();
}
