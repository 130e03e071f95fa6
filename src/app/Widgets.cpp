#include "app/Widgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImageReader>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/SplashPixels.h"

// The resources live in this static library; the linker keeps them only when something refers to them.
static void InitOstravaneResources() { Q_INIT_RESOURCE(ostravane); }

namespace ostravane {

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("Seed \u2026")),
            QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::Shown() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(),
                          Shown(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        if (Shown() != text()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QLabel::event(event);
}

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

void FrameProgress::operator()(double percent) {
    constexpr qint64 kFrameMs = 16;
    if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kFrameMs || percent <= 0 || percent >= 100) {
        SetProgress(bar_, percent);
        sinceRepaint_.start();
        return;
    }
    // With updates off the bar takes the value without painting; turning them on marks it for repainting.
    bar_.setUpdatesEnabled(false);
    SetProgress(bar_, percent);
    bar_.setUpdatesEnabled(true);
}

double Progress(const QProgressBar& bar) { return bar.value() * (100.0 / kProgressSteps); }

QFont BoldFont(double points) {
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QFont RosterFont() {
    const auto finish = [](QFont font) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        font.setPointSizeF(9);
        font.setWeight(QFont::Normal);
        font.setStyle(QFont::StyleNormal);
        return font;
    };
    // The roster aligns its columns with spaces: a family that is missing, or that the font system replaces
    // with a proportional one, gives way to the system's fixed-pitch font.
    const QString family = QStringLiteral("Courier New");
    if (QFontDatabase::hasFamily(family)) {
        const QFont named = finish(QFont(family));
        if (QFontInfo(named).fixedPitch()) return named;
    }
    return finish(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void KeepAbove(QWidget& window, QWidget& owner) {
    // Both need their native windows before one can name the other.
    window.winId();
    owner.winId();
    window.windowHandle()->setTransientParent(owner.windowHandle());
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
    // Our pictures are all PNG: naming the format spares loading and asking every image plugin, which
    // delays the splash.
    QImageReader reader(QStringLiteral(":/ostravane/") + fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap SplashPicture() {
    const QImage pixels(reinterpret_cast<const uchar*>(kSplashPixels), kSplashWidth, kSplashHeight,
                        QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(pixels);
}

void Name(QWidget& widget, const QString& objectName, const QString& accessibleName) {
    widget.setObjectName(objectName);
    widget.setAccessibleName(accessibleName);
}

}  // namespace ostravane
