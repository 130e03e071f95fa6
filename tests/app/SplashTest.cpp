#include <QAccessible>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "app/Widgets.h"
#include "app/frmAbout.h"

namespace ostravane {

class SplashTest : public QObject {
    Q_OBJECT

  private slots:
    void mapsAtItsFinalSize_data();
    void mapsAtItsFinalSize();
    void growsWhenTheTextNeedsMoreRoom();
    void enterBeforeTheButtonsShowIsOk();
    void builtInPictureIsTheShippedPicture();
    void screenReaderReadsEachAddressAfterItsCaption();
};

namespace {

// Every piece of text is wholly inside the window and has the height its wrapped lines need.
void VerifyTextFits(const QWidget& about) {
    const QRect inside = about.rect();
    for (const QWidget* widget : about.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        const QRect box(widget->mapTo(&about, QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(box), qPrintable(widget->objectName()));
        if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && label->wordWrap()) {
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(label->objectName()));
        }
    }
}

// Shows the window and waits for the text that follows its first paint.
void ShowAndReveal(frmAbout& about) {
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTRY_VERIFY(about.findChild<QLineEdit*>(QStringLiteral("Text2")) != nullptr);
    QTRY_VERIFY(about.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isVisible());
}

}  // namespace

// The window goes on the screen before its text is laid out; with the desktop's font, usual or larger, it
// must not change size when the text appears, and the text must fit.
void SplashTest::mapsAtItsFinalSize_data() {
    QTest::addColumn<qreal>("points");
    QTest::newRow("usual") << qreal(9);
    QTest::newRow("10 points") << qreal(10);
    QTest::newRow("11 points") << qreal(11);
    QTest::newRow("15 points") << qreal(15);
}

void SplashTest::mapsAtItsFinalSize() {
    QFETCH(qreal, points);
    const QFont old = QApplication::font();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    QApplication::setFont(font);
    frmAbout about;
    QApplication::setFont(old);
    about.show();
    const QSize mapped = about.size();
    if (points == 9) QCOMPARE(mapped, frmAbout::kStartSize);
    ShowAndReveal(about);
    QCOMPARE(about.size(), mapped);
    VerifyTextFits(about);
}

// Text that needs more room than the font promised (here one label's own larger font) makes the window grow.
void SplashTest::growsWhenTheTextNeedsMoreRoom() {
    frmAbout about;
    auto* label = about.findChild<QLabel*>(QStringLiteral("Label4"));
    QFont large = label->font();
    large.setPointSizeF(30);
    label->setFont(large);
    ShowAndReveal(about);
    QVERIFY2(about.height() > frmAbout::kStartSize.height(), qPrintable(QString::number(about.height())));
    VerifyTextFits(about);
}

void SplashTest::enterBeforeTheButtonsShowIsOk() {
    frmAbout about;
    QSignalSpy load(&about, &frmAbout::loadRequested);
    QTest::keyClick(&about, Qt::Key_Return);
    QCOMPARE(load.count(), 1);
    QTest::keyClick(&about, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(load.count(), 2);
}

void SplashTest::screenReaderReadsEachAddressAfterItsCaption() {
    frmAbout about;
    ShowAndReveal(about);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&about);
    QVERIFY(window != nullptr);
    QStringList names;
    for (int i = 0; i < window->childCount(); ++i) names << window->child(i)->text(QAccessible::Name);
    const auto after = [&](const QString& caption) { return names.value(names.indexOf(caption) + 1); };
    QCOMPARE(after(QStringLiteral("Newer versions can be found at:")),
             QStringLiteral("Newer versions can be found at"));
    QCOMPARE(after(QStringLiteral("Please send reports of faults, suggestions and comments to:")),
             QStringLiteral("Reports of faults, suggestions and comments to"));
}

// The pixels are decoded from the PNG at build time by our own reader; Qt's reading of the same file is the
// yardstick (premultiplying may round one step apart).
void SplashTest::builtInPictureIsTheShippedPicture() {
    QImage shipped(QStringLiteral(OSTRAVANE_SPLASH_PNG));
    QVERIFY(!shipped.isNull());
    shipped = shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage built = SplashPicture().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(built.size(), shipped.size());
    int worst = 0;
    for (int y = 0; y < built.height(); ++y) {
        for (int x = 0; x < built.width(); ++x) {
            const QRgb a = built.pixel(x, y);
            const QRgb b = shipped.pixel(x, y);
            worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                              std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
}

}  // namespace ostravane

QTEST_MAIN(ostravane::SplashTest)
#include "SplashTest.moc"
