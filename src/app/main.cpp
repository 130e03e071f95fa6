#include <QApplication>
#include <iostream>

#include "app/QtUiServices.h"
#include "app/StartOptions.h"
#include "app/Widgets.h"
#include "app/frmMain.h"
#include "install/DataFolders.h"
#include "vocabulary/Version.h"

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int main(int argc, char** argv) {
    // Before QApplication: without a display it would abort, and --help must work over ssh.
    if (const std::optional<int> status = ostravane::HandleStartOptions(argc, argv, std::cout, std::cerr)) {
        return *status;
    }
    QApplication app(argc, argv);
    // Settings live under these names (~/.config/Ostravane/Ostravane.conf).
    QApplication::setOrganizationName(QStringLiteral("Ostravane"));
    QApplication::setOrganizationDomain(QStringLiteral("ostravane.example.org"));
    QApplication::setApplicationName(QStringLiteral("Ostravane"));
    QApplication::setApplicationVersion(ToQString(ostravane::kVersion));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(ToQString(ostravane::kAppId));
    QApplication::setWindowIcon(ostravane::ProgramIcon());
    // The program ends only through File > Exit or the main window's close control, both of which quit.
    QApplication::setQuitOnLastWindowClosed(false);

    ostravane::QtUiServices ui;
    ostravane::frmMain window(
        ui, ostravane::StartupDataFolders(QCoreApplication::applicationDirPath().toStdString()));
    return QApplication::exec();
}
