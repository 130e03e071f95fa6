#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "FakeUi.h"
#include "FixtureDatabases.h"
#include "app/RosterView.h"
#include "app/frmMain.h"

namespace ostravane::testing {

/// A child of `root` by objectName; stops the test run when there is none, naming what was missing.
template <typename T>
T& Get(const QObject& root, const char* objectName) {
    T* found = root.findChild<T*>(QString::fromLatin1(objectName));
    if (found == nullptr) qFatal("%s has no child named %s", qPrintable(root.objectName()), objectName);
    return *found;
}

/// A top-level window by objectName, or nullptr.
inline QWidget* TopLevel(const char* objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(objectName)) return widget;
    }
    return nullptr;
}

/// Picks `text` in a drop-down list as a user does: open the list, move to the entry, press Enter.
inline bool Pick(QComboBox& combo, const QString& text) {
    const int index = combo.findText(text, Qt::MatchExactly);
    if (index < 0) return false;
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    if (!QTest::qWaitForWindowExposed(view->window())) return false;
    view->setCurrentIndex(view->model()->index(index, combo.modelColumn()));
    // The selection rules may move the list on at once, so the pick itself is what is checked.
    QSignalSpy picked(&combo, &QComboBox::currentIndexChanged);
    QTest::keyClick(view, Qt::Key_Return);
    if (picked.isEmpty() || picked.last().first().toInt() != index || view->isVisible()) return false;
    // A window manager gives the focus back to the window when the list closes; the offscreen platform
    // leaves it with the closed list.
    QWindow* window = combo.window()->windowHandle();
    window->requestActivate();
    return QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window; });
}

/// Points the program's settings at a temporary folder of the test run, never the user's, and empties them:
/// every window a test creates starts as on a fresh machine.
inline void UseEmptyTestSettings() {
    static QTemporaryDir folder;
    static const bool once = [] {
        if (!folder.isValid()) qFatal("cannot make a folder for the settings");
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Ostravane Tests"));
        QCoreApplication::setApplicationName(QStringLiteral("Ostravane"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)once;
    QSettings().clear();
}

/// The main window over a fixture database in a temporary folder, with a scripted desktop.
struct Program {
    QTemporaryDir folder;
    FakeUi ui;
    std::unique_ptr<frmMain> window;

    /// Writes the fixture databases and creates the main window, which shows the splash window. With
    /// `userFolder` the user's own units are read from there, as at a real start.
    explicit Program(const FixtureDatabases& databases = FixtureDatabases(), const QString& userFolder = {}) {
        if (!folder.isValid() || !databases.WriteTo(folder.path())) qFatal("cannot write the fixture");
        UseEmptyTestSettings();
        const std::filesystem::path shipped = folder.path().toStdString();
        window = userFolder.isEmpty() ? std::make_unique<frmMain>(ui, shipped)
                                      : std::make_unique<frmMain>(
                                            ui, DataFolders{shipped, {shipped}, userFolder.toStdString()});
    }

    QWidget& splash() const {
        QWidget* about = TopLevel("frmAbout");
        if (about == nullptr) qFatal("no splash window");
        return *about;
    }

    /// Presses "Ok" on the splash window.
    void pressOk() const { QTest::mouseClick(&Get<QWidget>(splash(), "cmdOk"), Qt::LeftButton); }

    template <typename T>
    T& get(const char* objectName) const {
        return Get<T>(*window, objectName);
    }

    /// The lines of the roster list.
    QStringList lines() const {
        QStringList result;
        const auto& list = get<RosterView>("List1");
        for (int i = 0; i < list.count(); ++i) result << list.lineText(i);
        return result;
    }
};

// Applies steps such as "type=Company", "faction=Random", "name=Ryu", "damage=None" or "tech=Any Clan" as a
// user would: picking in the lists, typing into the name box.
inline bool Apply(const Program& program, const QStringList& steps) {
    for (const QString& step : steps) {
        const QString control = step.section(QLatin1Char('='), 0, 0);
        const QString value = step.section(QLatin1Char('='), 1);
        if (control == QLatin1String("name")) {
            auto& name = program.get<QLineEdit>("txtUnitName");
            name.setFocus();
            name.selectAll();
            QTest::keyClick(&name, Qt::Key_Backspace);
            QTest::keyClicks(&name, value);
            continue;
        }
        const char* combo = control == QLatin1String("type")      ? "cboUnitType"
                            : control == QLatin1String("faction") ? "cboFaction"
                            : control == QLatin1String("damage")  ? "cboUDam"
                                                                  : "cboTechLvl";
        if (!Pick(program.get<QComboBox>(combo), value)) return false;
    }
    return true;
}

inline const QStringList kCompleteSelection = {
    QStringLiteral("type=Company"), QStringLiteral("faction=The Draconis Combine"),
    QStringLiteral("name=Ryuken-ni"), QStringLiteral("damage=Average"),
    QStringLiteral("tech=InnerSphere 3025")};

}  // namespace ostravane::testing
