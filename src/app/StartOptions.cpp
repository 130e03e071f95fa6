/*
 * Turns the window program's command line into either an exit status or a go-ahead, before any
 * window system starts. HandleStartOptions copies argv into a QStringList and registers our
 * options beside every option Qt reads itself, so that those parse instead of failing. It then
 * checks in this order: parse errors and a second file name (status 2), help and version (status
 * 0), and last whether the chosen window system can reach a display (status 1). The platform
 * checked comes from -platform or else QT_QPA_PLATFORM, and DisplayReachable reads the environment
 * through IsSet and WaylandReachable.
 */
#include "app/StartOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>
#include <cstdlib>
#include <string>

#include "vocabulary/Version.h"

namespace ostravane {

namespace {

// The exit statuses listed here are the values HandleStartOptions returns: 1 from the display
// check, 2 from usageError.
constexpr const char* kUsage =
    "Usage: ostravane [options] [ROSTER]\n"
    "Generates random forces for a tabletop wargame of armoured combat, in a window.\n"
    "ROSTER, a saved roster file, is opened once the unit databases are loaded.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Print this help and exit\n"
    "  --version      Print the version and exit\n"
    "\n"
    "Qt's own options are accepted as well, such as -platform offscreen, -display :1 or -style fusion.\n"
    "Without a display, use ostravane-cli, or run xvfb-run ostravane for a virtual one.\n"
    "\n"
    "Exit status:\n"
    "  0  the program ended normally\n"
    "  1  no display was found\n"
    "  2  an unknown option, or more than one file name\n";

constexpr const char* kNoDisplay =
    "ostravane: no display found; ostravane-cli works without one, and xvfb-run ostravane gives this program "
    "a virtual one.\n";

// The options QGuiApplication, QApplication and the X11 platform read from the command line themselves.
constexpr const char* kQtValueOptions[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "display", "geometry",
    "style",        "stylesheet",         "name",          "title",   "icon",
    "qmljsdebugger"};
// These flags take no value, so they are registered apart from kQtValueOptions; otherwise the
// parser would take the next argument as their value.
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// An empty variable counts as unset, so a DISPLAY exported as empty does not pass as a display.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool WaylandReachable() {
    if (IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET")) return true;
    // A Wayland client without WAYLAND_DISPLAY connects to this socket.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute runtime directory is tried, so a relative path is never resolved against
    // the current directory.
    return runtime != nullptr && *runtime == '/' &&
           QFileInfo::exists(QString::fromLocal8Bit(runtime) + QStringLiteral("/wayland-0"));
}

// Whether one of the window systems asked for can reach a display. A window system not known to need one
// (offscreen, minimal, a framebuffer) is left to Qt.
bool DisplayReachable(const QString& platforms, bool displayOption) {
    // With no platform named, any X11 or Wayland display variable, or a -display option, is
    // enough.
    if (platforms.isEmpty()) return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || displayOption;
    // A platform text may list fallbacks split by ';', and each entry may carry ':'-separated
    // arguments; for "wayland;xcb" with only DISPLAY set, wayland fails and xcb passes.
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb")) {
            if (IsSet("DISPLAY") || displayOption) return true;
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (WaylandReachable()) return true;
        } else {
            return true;
        }
    }
    // Reached only when every entry is xcb or wayland-like and none of them can connect.
    return false;
}

}  // namespace

std::optional<int> HandleStartOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                      QString* roster) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // QCommandLineParser takes the first argument as the program name and never as a positional
    // one, so an empty argv still gets a name.
    if (arguments.isEmpty()) arguments << QStringLiteral("ostravane");

    // Qt's options take one dash ("-platform offscreen"); ours take two, and one works for them as well.
    QCommandLineParser parser;
    // With this mode, -platform is read as one option named platform, not as the letters p, l, a
    // and so on; it also lets -version and -help work.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtValueOptions) {
        // Giving Qt's options a value name makes the parser consume their value, so "-platform
        // offscreen" leaves no stray positional argument; the values stay in argv for Qt.
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char* name : kQtFlags) parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    const auto usageError = [&err](const QString& problem) {
        err << "ostravane: " << problem.toStdString() << "\nRun 'ostravane --help' for the options.\n";
        return 2;
    };
    // The usage checks come before help and version, so "--help a b" ends with status 2.
    if (!parser.parse(arguments)) return usageError(parser.errorText());
    if (parser.positionalArguments().size() > 1) {
        return usageError(QStringLiteral("unexpected argument '%1'; the program opens one roster file.")
                              .arg(parser.positionalArguments().at(1)));
    }
    // The roster is stored even when --help or --version then ends the program.
    if (roster != nullptr && !parser.positionalArguments().isEmpty())
        *roster = parser.positionalArguments().first();
    if (parser.isSet(help)) {
        out << kUsage;
        return 0;
    }
    if (parser.isSet(version)) {
        out << "ostravane " << kVersion << '\n';
        return 0;
    }

    // A -platform on the command line wins over QT_QPA_PLATFORM.
    const QString platform = parser.isSet(QStringLiteral("platform"))
                                 ? parser.value(QStringLiteral("platform"))
                                 : QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    if (!DisplayReachable(platform, parser.isSet(QStringLiteral("display")))) {
        err << kNoDisplay;
        return 1;
    }
    // Nothing to report: the caller goes on to start the window program.
    return std::nullopt;
}

}  // namespace ostravane
