// Runs on an offscreen platform with two screens (two-screens.json): a primary 1280×1024 one and a 1024×768
// one to its right.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "AppTestSupport.h"
#include "app/WindowSettings.h"

using namespace ostravane;
using namespace ostravane::testing;

namespace {

// The rectangles the two-screens platform reports. The second starts at x 1280, where the primary
// ends, and is 256 pixels shorter.
const QRect kPrimary(0, 0, 1280, 1024);
const QRect kSecond(1280, 0, 1024, 768);
// Passed to KeepOnScreen as the title bar height. It is also the slack allowed on the frame's
// vertical centre further down.
constexpr int kTitle = 30;

// Where each control sits relative to the selection frame, and its size.
QList<QRect> ControlsAbove(const Program& program) {
    // The selection frame is the first of the five names, so its own rectangle always comes back
    // at 0,0. The list then holds only sizes and offsets, which must survive a resize that moves
    // the frame.
    const QPoint origin = program.get<QGroupBox>("frmFrameUnitType").geometry().topLeft();
    QList<QRect> places;
    for (const char* name : {"frmFrameUnitType", "picLogo0", "picLogo1", "cmdGenerate", "cmdPrint"}) {
        places << program.get<QWidget>(name).geometry().translated(-origin);
    }
    return places;
}

}  // namespace

// Lets a QTest data column hold an optional point, including the empty value used for "no
// position".
Q_DECLARE_METATYPE(std::optional<QPoint>)

class WindowPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void keepOnScreen_data();
    void keepOnScreen();
    void rememberedPlaceIsPutBackOnAScreen();
    void windowGrowsWithItsRoster();
    void sizeAndMaximisedStateAreRemembered();
};

void WindowPlacementTest::keepOnScreen_data() {
    QTest::addColumn<std::optional<QPoint>>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");

    const QSize window(760, 672);
    const QSize minimum(700, 450);
    const QList<QRect> both{kPrimary, kSecond};
    // The window centred on the primary: x = (1280 − 760) / 2 = 260, y = (1024 − 672) / 2 = 176.
    const QRect centred(260, 176, 760, 672);
    QTest::newRow("on the primary screen")
        << std::optional(QPoint(100, 100)) << window << both << minimum << QRect(QPoint(100, 100), window);
    QTest::newRow("on the second screen")
        << std::optional(QPoint(1400, 50)) << window << both << minimum << QRect(QPoint(1400, 50), window);
    // Only 10 by 9 pixels lie on the one screen, so the window is centred again.
    QTest::newRow("a 10x9 corner left in reach")
        << std::optional(QPoint(1270, 1015)) << window << QList<QRect>{kPrimary} << minimum << centred;
    QTest::newRow("title bar above the screen")
        << std::optional(QPoint(100, -20)) << window << both << minimum << centred;
    // The usable area starts at y 28, so centring gives y = 28 + (996 − 672) / 2 = 190.
    QTest::newRow("title bar under a panel at the top")
        << std::optional(QPoint(100, 10)) << window << QList<QRect>{QRect(0, 28, 1280, 996)} << minimum
        << QRect(260, 190, 760, 672);
    // At x −380 exactly 380 of its 760 pixels stay on screen and it is centred. At x −370, 390
    // stay, and the next row keeps it where it is.
    QTest::newRow("half off the left edge")
        << std::optional(QPoint(-380, 100)) << window << both << minimum << centred;
    QTest::newRow("most of it off the left edge, title bar half shown")
        << std::optional(QPoint(-370, 100)) << window << both << minimum << QRect(QPoint(-370, 100), window);
    // From x 1000, 280 pixels lie on the primary and 480 on the second screen.
    QTest::newRow("across two screens, mostly on the second")
        << std::optional(QPoint(1000, 100)) << window << both << minimum << QRect(QPoint(1000, 100), window);
    // Only 68 of its 672 rows fall on the 768-pixel second screen, and the primary ends before x
    // 1400.
    QTest::newRow("below the second screen, which is shorter")
        << std::optional(QPoint(1400, 700)) << window << both << minimum << centred;
    QTest::newRow("on a screen since unplugged")
        << std::optional(QPoint(1400, 50)) << window << QList<QRect>{kPrimary} << minimum << centred;
    QTest::newRow("no position") << std::optional<QPoint>() << window << both << minimum << centred;
    // 900 wide from x 1300 fits the second screen; the height of 1000 is cut to its 768.
    QTest::newRow("taller than its screen: cut to it")
        << std::optional(QPoint(1300, 0)) << QSize(900, 1000) << both << minimum << QRect(1300, 0, 900, 768);
    // With no position and a size beyond both screens, it shrinks to the 1500 by 1100 minimum at
    // the primary's origin. Its title bar at y 0 stays reachable though 1100 exceeds 1024.
    QTest::newRow("larger than every screen: its title bar stays in reach")
        << std::optional<QPoint>() << QSize(3000, 3000) << both << QSize(1500, 1100)
        << QRect(0, 0, 1500, 1100);
}

void WindowPlacementTest::keepOnScreen() {
    QFETCH(std::optional<QPoint>, position);
    QFETCH(QSize, size);
    QFETCH(QList<QRect>, screens);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);
    QCOMPARE(settings::KeepOnScreen(position, size, screens, minimum, kTitle), expected);
}

void WindowPlacementTest::rememberedPlaceIsPutBackOnAScreen() {
    // The platform layout is checked first, so a run on other screens fails here and not with a
    // misleading placement.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kPrimary);
    {
        Program program;
        // Written after the Program is built but before pressOk, so the window reads it when it
        // opens.
        QSettings().setValue(QStringLiteral("window/position"), QPoint(1270, 1015));
        program.pressOk();
        const QRect frame = program.window->frameGeometry();
        QVERIFY2(kPrimary.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(frame.x())
                                                          .arg(frame.y())
                                                          .arg(frame.width())
                                                          .arg(frame.height())));
        // The horizontal centre must match within 2 pixels. The vertical one may be off by up to a
        // title bar, which the frame can include.
        QVERIFY(qAbs(frame.center().x() - kPrimary.center().x()) <= 2);
        QVERIFY(qAbs(frame.center().y() - kPrimary.center().y()) <= kTitle);
    }
    // A place on the second screen, with a size of its own, is kept.
    Program program;
    QSettings().setValue(QStringLiteral("window/position"), QPoint(1400, 50));
    QSettings().setValue(QStringLiteral("window/size"), QSize(900, 700));
    program.pressOk();
    QCOMPARE(program.window->pos(), QPoint(1400, 50));
    QCOMPARE(program.window->size(), QSize(900, 700));
    // The window must really be on the second screen, not only at coordinates inside it.
    QCOMPARE(program.window->screen()->geometry(), kSecond);
}

void WindowPlacementTest::windowGrowsWithItsRoster() {
    Program program;
    program.pressOk();
    frmMain& window = *program.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Maximising must be offered and the maximum size left unbounded, or the showMaximized below
    // could not enlarge the list.
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    auto& list = program.get<RosterView>("List1");
    const int line = QFontMetrics(list.font()).lineSpacing();
    // It opens showing 22 lines of the roster.
    QVERIFY2(list.viewport()->height() >= 22 * line, qPrintable(QString::number(list.viewport()->height())));
    const QList<QRect> above = ControlsAbove(program);
    const QSize listSize = list.size();

    // A larger window: the list takes all of the room, the controls above keep theirs, in the middle.
    const QSize grown = window.size() + QSize(300, 250);
    window.resize(grown);
    // QTRY waits because the resize and the layout reach the widgets through the event loop.
    QTRY_COMPARE(window.size(), grown);
    // The list takes all 300 by 250 of the growth.
    QTRY_COMPARE(list.size(), listSize + QSize(300, 250));
    QCOMPARE(ControlsAbove(program), above);
    const QRect frame = program.get<QGroupBox>("frmFrameUnitType").geometry();
    QVERIFY(qAbs(frame.center().x() - window.centralWidget()->width() / 2) <= 1);

    // The smallest window still shows the whole width of a roster line and several lines.
    window.resize(100, 100);
    // The 100 by 100 asked for is clamped up to the minimum size.
    QTRY_COMPARE(window.size(), window.minimumSize());
    // grown − 250 is the opening height, so the smallest window is at least 14 lines shorter than
    // it. From the opening 22 lines, that leaves the 8 checked next.
    QVERIFY(window.height() <= grown.height() - 250 - 14 * line);
    QVERIFY(list.viewport()->height() >= 8 * line);
    QVERIFY(list.viewport()->width() >=
            QFontMetrics(list.font()).horizontalAdvance(QString(96, QLatin1Char('M'))));
    QCOMPARE(ControlsAbove(program), above);

    window.showMaximized();
    QTRY_VERIFY(window.isMaximized());
    // Maximised, the list must be taller than in the grown window.
    QTRY_VERIFY(list.height() > listSize.height() + 250);
}

void WindowPlacementTest::sizeAndMaximisedStateAreRemembered() {
    {
        Program program;
        program.pressOk();
        frmMain& window = *program.window;
        window.move(200, 100);
        window.resize(1000, 800);
        // Settings are written as the window moves and resizes; QTRY waits until the size shows
        // up.
        QTRY_COMPARE(QSettings().value(QStringLiteral("window/size")).toSize(), QSize(1000, 800));
        QCOMPARE(QSettings().value(QStringLiteral("window/position")).toPoint(), window.pos());
        QVERIFY(!QSettings().value(QStringLiteral("window/maximized")).toBool());

        // Maximised: the normal place and size stay stored for when it is restored.
        window.showMaximized();
        // Maximising sets the flag without overwriting the stored normal size and position.
        QTRY_VERIFY(QSettings().value(QStringLiteral("window/maximized")).toBool());
        QCOMPARE(QSettings().value(QStringLiteral("window/size")).toSize(), QSize(1000, 800));
        QCOMPARE(QSettings().value(QStringLiteral("window/position")).toPoint(), QPoint(200, 100));
    }
    // A new window over those settings opens maximised, and its normal size is the one stored.
    Program program;
    QSettings().setValue(QStringLiteral("window/position"), QPoint(200, 100));
    QSettings().setValue(QStringLiteral("window/size"), QSize(1000, 800));
    QSettings().setValue(QStringLiteral("window/maximized"), true);
    program.pressOk();
    QTRY_VERIFY(program.window->isMaximized());
    program.window->showNormal();
    // Leaving the maximised state brings back the stored 1000 by 800.
    QTRY_COMPARE(program.window->size(), QSize(1000, 800));
}

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
