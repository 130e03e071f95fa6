// What the main window remembers between runs: the selections, the position, the font and folders.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include "app/WindowSettings.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"

namespace ostravane {

void frmMain::ConnectSettings() {
    QComboBox* const lists[] = {cboUnitType, cboFaction, cboUDam, cboTechLvl};
    for (QComboBox* list : lists) {
        connect(list, &QComboBox::currentIndexChanged, this, &frmMain::RememberSelections);
    }
    connect(txtUnitName, &QLineEdit::textChanged, this, &frmMain::RememberSelections);
}

void frmMain::RememberSelections() {
    if (restoring_) return;
    const QString texts[] = {cboUnitType->currentText(), cboFaction->currentText(), txtUnitName->text(),
                             cboUDam->currentText(), cboTechLvl->currentText()};
    for (size_t i = 0; i < std::size(texts); ++i) settings::Store(settings::kSelectionKeys[i], texts[i]);
}

void frmMain::RestorePosition() {
    if (const std::optional<QPoint> position = settings::StoredPosition()) move(*position);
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
