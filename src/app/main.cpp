#include <QApplication>
#include <iostream>
#include <memory>

#include "app/QtText.h"
#include "app/QtUiServices.h"
#include "app/StartOptions.h"
#include "app/Widgets.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "install/DataFolders.h"
#include "vocabulary/Version.h"

int main(int argc, char** argv) {
    // Before QApplication: without a display it would abort, and --help must work over ssh.
    QString roster;
    if (const std::optional<int> status =
            ostravane::HandleStartOptions(argc, argv, std::cout, std::cerr, &roster)) {
        return *status;
    }
    QApplication app(argc, argv);
    // Settings live under these names (~/.config/Ostravane/Ostravane.conf).
    QApplication::setOrganizationName(QStringLiteral("Ostravane"));
    QApplication::setOrganizationDomain(QStringLiteral("ostravane.example.org"));
    QApplication::setApplicationName(QStringLiteral("Ostravane"));
    QApplication::setApplicationVersion(ostravane::ToQString(ostravane::kVersion));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(ostravane::ToQString(ostravane::kAppId));
    // The program ends only through File > Exit or the main window's close control, both of which quit.
    QApplication::setQuitOnLastWindowClosed(false);

    // The splash goes on the screen first; the icon, the main window and its settings follow once it is
    // painted, so that the user sees a window as soon as a bare one could be.
    auto splash = std::make_unique<ostravane::frmAbout>();
    ostravane::frmAbout& shown = *splash;
    shown.show();
    ostravane::QtUiServices ui;
    std::unique_ptr<ostravane::frmMain> window;
    QObject::connect(&shown, &ostravane::frmAbout::firstPainted, &shown, [&] {
        if (window) return;
        QApplication::setWindowIcon(ostravane::ProgramIcon());
        window = std::make_unique<ostravane::frmMain>(
            ui, ostravane::StartupDataFolders(QCoreApplication::applicationDirPath().toStdString()),
            std::move(splash));
        window->OpenRosterAtStart(roster);
    });
    const int status = QApplication::exec();
    // The main window owns the splash once made; without it the splash goes with `splash`.
    window.reset();
    return status;
}
