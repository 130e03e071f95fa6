// What the main window remembers between runs: the selections, the position and size, the font and folders.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include "app/RosterView.h"
#include "app/WindowSettings.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"
#include "rules/Rules.h"

namespace ostravane {

void frmMain::ConnectSettings() {
    QComboBox* const lists[] = {cboUnitType, cboFaction, cboUDam, cboTechLvl};
    for (QComboBox* list : lists) {
        connect(list, &QComboBox::currentIndexChanged, this, &frmMain::RememberSelections);
    }
    connect(txtUnitName, &QLineEdit::textChanged, this, &frmMain::RememberSelections);
    for (const RuleControl& control : ruleControls_)
        connect(control.box, &QComboBox::currentTextChanged, this, &frmMain::RememberSelections);
    connect(chkOwned, &QCheckBox::toggled, this, &frmMain::RememberSelections);
}

void frmMain::RememberSelections() {
    if (restoring_) return;
    // One write at most: each write of the settings file costs the window a noticeable moment.
    const QString texts[] = {cboUnitType->currentText(), cboFaction->currentText(), txtUnitName->text(),
                             cboUDam->currentText(), cboTechLvl->currentText()};
    QList<std::pair<QString, QString>> keyed;
    for (size_t i = 0; i < std::size(texts); ++i)
        keyed.emplace_back(QString::fromLatin1(settings::kSelectionKeys[i]), texts[i]);
    for (const RuleControl& control : ruleControls_)
        keyed.emplace_back(QString::fromUtf8(control.rule->SettingsKey()), control.box->currentText());
    keyed.emplace_back(QString::fromLatin1(settings::kOwnedKey),
                       chkOwned->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    settings::StoreSelections(keyed);
}

void frmMain::RestorePosition() {
    // The frame is not known before the window is first shown; a usual title bar stands in for it.
    constexpr int kTitleBarHeight = 32;
    const std::optional<QPoint> position = settings::StoredPosition();
    const std::optional<QSize> size = settings::StoredSize();
    if (position || size) {
        QList<QRect> screens;
        QScreen* primary = QGuiApplication::primaryScreen();
        if (primary != nullptr) screens << primary->availableGeometry();
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen != primary) screens << screen->availableGeometry();
        }
        const QSize title(0, kTitleBarHeight);
        const QRect frame = settings::KeepOnScreen(position, size.value_or(this->size()) + title, screens,
                                                   minimumSizeHint() + title, kTitleBarHeight);
        resize(frame.size() - title);
        move(frame.topLeft());
    }
    if (settings::StoredMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    RememberGeometry();
}

void frmMain::RememberGeometry() {
    if (!isVisible() || isMinimized()) return;
    // A maximised window keeps its normal place and size for when it is restored.
    const bool normal = !isMaximized() && !isFullScreen();
    settings::StoreGeometry(isMaximized(), normal ? std::optional<QPoint>(pos()) : std::nullopt,
                            normal ? std::optional<QSize>(size()) : std::nullopt);
}

void frmMain::RestoreSettings() {
    // Through the lists' own selection events, as a user's picks, so the selection rules act as usual.
    restoring_ = true;
    QComboBox* const lists[] = {cboUnitType, cboFaction, nullptr, cboUDam, cboTechLvl};
    for (size_t i = 0; i < std::size(lists); ++i) {
        const char* key = settings::kSelectionKeys[i];
        if (lists[i] == nullptr) {
            if (const std::optional<QString> name = settings::StoredText(key)) txtUnitName->setText(*name);
        } else if (const std::optional<int> index = settings::StoredChoice(key, *lists[i])) {
            lists[i]->setCurrentIndex(*index);
        }
    }
    // Text typed half-way when the program ended, or a value the rule no longer takes, is not put back.
    for (const RuleControl& control : ruleControls_) {
        const std::string key(control.rule->SettingsKey());
        const std::optional<QString> text = settings::StoredText(key.c_str());
        if (text &&
            (*text == kAnyRuleText ||
             !control.rule->Parse(control.rule->AccessibleName(), text->toStdString()).value.empty())) {
            control.box->setEditText(*text);
        }
    }
    if (const std::optional<QString> owned = settings::StoredText(settings::kOwnedKey))
        chkOwned->setChecked(*owned == QStringLiteral("true"));
    restoring_ = false;
    RememberSelections();
    if (const std::optional<double> size = settings::StoredFontSize()) {
        QFont font = rosterList->font();
        font.setPointSizeF(*size);
        font.setBold(false);
        rosterList->setFont(font);
    }
    UpdateRecentMenu();
}

}  // namespace ostravane
