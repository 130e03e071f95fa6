#include "app/Widgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProgressBar>
#include <algorithm>
#include <cmath>

// The resources live in this static library; the linker keeps them only when something refers to them.
static void InitOstravaneResources() { Q_INIT_RESOURCE(ostravane); }

namespace ostravane {

QProgressBar* MakeProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, kProgressSteps);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

void SetProgress(QProgressBar& bar, double percent) {
    // QProgressBar ignores values outside its range, and the loader's estimates can run past 100.
    const double held = std::clamp(std::isnan(percent) ? 0.0 : percent, 0.0, 100.0);
    bar.setValue(static_cast<int>(std::lround(held * (kProgressSteps / 100.0))));
}

double Progress(const QProgressBar& bar) { return bar.value() * (100.0 / kProgressSteps); }

QFont BoldFont(double points) {
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QFont RosterFont() {
    QFont font;
    if (QFontDatabase::hasFamily(QStringLiteral("Courier New"))) {
        font = QFont(QStringLiteral("Courier New"));
    } else {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9);
    return font;
}

QIcon ProgramIcon() {
    InitOstravaneResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/ostravane/ostravane-32.png"));
    icon.addFile(QStringLiteral(":/ostravane/ostravane.png"));
    return icon;
}

QPixmap Picture(const QString& fileName) {
    InitOstravaneResources();
    return QPixmap(QStringLiteral(":/ostravane/") + fileName);
}

void Name(QWidget& widget, const QString& objectName, const QString& accessibleName) {
    widget.setObjectName(objectName);
    widget.setAccessibleName(accessibleName);
}

}  // namespace ostravane
