/*
 * Tests QtUiServices against real Qt message boxes and the system clipboard. Each box test arms a
 * zero-delay timer before making the blocking call. The timer fires inside the modal box's own
 * event loop, reads what the box shows, and presses a key to close it, so the call returns and its
 * answer can be compared. SeenBox carries what the box showed out of the timer callback to the
 * test. The data rows check that Enter picks the default answer and Escape picks No or Cancel.
 */
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/QtUiServices.h"

using ostravane::QtUiServices;
using ostravane::UiServices;

// These declarations let QTest::addColumn and QFETCH hold the enum types in data rows.
Q_DECLARE_METATYPE(UiServices::Buttons)
Q_DECLARE_METATYPE(UiServices::Icon)
Q_DECLARE_METATYPE(UiServices::Answer)

namespace {

// This is filled in by AnswerNextBox while the box is open and read only after the blocking call
// returns.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Waits for the next modal message box, notes what it shows and presses `key` in it.
void AnswerNextBox(SeenBox& seen, Qt::Key key) {
    // The callback runs once an event loop turns. If no message box is modal yet, it re-arms
    // itself for the next turn instead of failing. `seen` is captured by reference, so it must
    // outlive the box.
    QTimer::singleShot(0, qApp, [&seen, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            AnswerNextBox(seen, key);
            return;
        }
        // The fields are recorded before the key click, because the click closes the box.
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        QTest::keyClick(box, key);
    });
}

}  // namespace

class QtUiServicesTest : public QObject {
    Q_OBJECT

  private slots:
    void questionsAnswerByKey_data();
    void questionsAnswerByKey();
    void messageHasOneOkButton();
    void longDetailsWaitBehindShowDetails();
    void clipboardTakesTheTextAsItIs();
};

void QtUiServicesTest::questionsAnswerByKey_data() {
    QTest::addColumn<UiServices::Buttons>("buttons");
    QTest::addColumn<UiServices::Icon>("icon");
    QTest::addColumn<UiServices::Answer>("defaultAnswer");
    QTest::addColumn<int>("key");
    QTest::addColumn<UiServices::Answer>("expected");
    QTest::addColumn<int>("expectedIcon");
    QTest::addColumn<int>("expectedButtons");

    // The button sets are kept as ints so they can be compared with int(seen.buttons).
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int yesNoCancel = yesNo | QMessageBox::Cancel;
    // Without a Cancel button, Escape falls to No; with one, Escape gives Cancel even though Yes
    // is the default for Enter.
    QTest::newRow("Enter at the quit question keeps running")
        << UiServices::Buttons::YesNo << UiServices::Icon::Question << UiServices::Answer::No
        << int(Qt::Key_Return) << UiServices::Answer::No << int(QMessageBox::Question) << yesNo;
    QTest::newRow("Escape at the quit question is No")
        << UiServices::Buttons::YesNo << UiServices::Icon::Question << UiServices::Answer::No
        << int(Qt::Key_Escape) << UiServices::Answer::No << int(QMessageBox::Question) << yesNo;
    QTest::newRow("Enter at the save question is its default")
        << UiServices::Buttons::YesNoCancel << UiServices::Icon::Warning << UiServices::Answer::Yes
        << int(Qt::Key_Return) << UiServices::Answer::Yes << int(QMessageBox::Warning) << yesNoCancel;
    QTest::newRow("Escape at the save question is Cancel")
        << UiServices::Buttons::YesNoCancel << UiServices::Icon::Warning << UiServices::Answer::Yes
        << int(Qt::Key_Escape) << UiServices::Answer::Cancel << int(QMessageBox::Warning) << yesNoCancel;
}

void QtUiServicesTest::questionsAnswerByKey() {
    QFETCH(UiServices::Buttons, buttons);
    QFETCH(UiServices::Icon, icon);
    QFETCH(UiServices::Answer, defaultAnswer);
    QFETCH(int, key);
    QFETCH(UiServices::Answer, expected);
    QFETCH(int, expectedIcon);
    QFETCH(int, expectedButtons);

    QtUiServices ui;
    SeenBox seen;
    // The timer must be armed before ask, because ask does not return until the box is closed.
    AnswerNextBox(seen, static_cast<Qt::Key>(key));
    const UiServices::Answer answer =
        ui.ask(nullptr, QStringLiteral("Ostravane"), QStringLiteral("Quit?"), buttons, icon, defaultAnswer);
    QCOMPARE(answer, expected);
    QCOMPARE(seen.title, QStringLiteral("Ostravane"));
    QCOMPARE(seen.text, QStringLiteral("Quit?"));
    QCOMPARE(int(seen.icon), expectedIcon);
    QCOMPARE(int(seen.buttons), expectedButtons);
}

void QtUiServicesTest::messageHasOneOkButton() {
    QtUiServices ui;
    SeenBox seen;
    AnswerNextBox(seen, Qt::Key_Return);
    // message returns nothing, so only what the box showed is checked: no icon and a single Ok
    // button.
    ui.message(nullptr, QStringLiteral("Ostravane"), QStringLiteral("Current Faction is not Clan!"),
               UiServices::Icon::None);
    QCOMPARE(seen.text, QStringLiteral("Current Faction is not Clan!"));
    QCOMPARE(int(seen.icon), int(QMessageBox::NoIcon));
    QCOMPARE(int(seen.buttons), int(QMessageBox::Ok));
}

void QtUiServicesTest::longDetailsWaitBehindShowDetails() {
    QStringList lines;
    // A thousand lines make the details far taller than any screen.
    for (int i = 1; i <= 1000; ++i)
        lines << QStringLiteral("vehdata.dat:%1: 2 fields, a record has 10").arg(i);
    const QString details = lines.join(QLatin1Char('\n'));
    QtUiServices ui;
    QString detailText;
    bool detailsHidden = false;
    bool detailsScroll = false;
    int height = 0;
    // This captures state twice: before Show Details is clicked (text hidden, collapsed height)
    // and after (text visible and scrolling).
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        auto* shown = box->findChild<QTextEdit*>();
        QVERIFY(shown != nullptr);
        detailText = box->detailedText();
        detailsHidden = !shown->isVisible();
        height = box->height();
        // Opened, the details scroll inside a box that still fits the screen.
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            // The match is on the start of the text, so a label with extra characters after "Show
            // Details" still matches.
            if (button->text().startsWith(QStringLiteral("Show Details"))) button->click();
        }
        // Processing events lets the expanded layout settle before its geometry is measured.
        QApplication::processEvents();
        detailsScroll = shown->isVisible() && shown->verticalScrollBar()->maximum() > 0 &&
                        box->frameGeometry().height() <= box->screen()->availableGeometry().height();
        QTest::keyClick(box, Qt::Key_Return);
    });
    ui.messageWithDetails(nullptr, QStringLiteral("Ostravane"), QStringLiteral("1000 problems were found."),
                          details, UiServices::Icon::Warning);
    QCOMPARE(detailText, details);
    QVERIFY(detailsHidden);
    // The collapsed box must stay short; the measured height is printed if it does not.
    QVERIFY2(height < 300, qPrintable(QString::number(height)));
    QVERIFY(detailsScroll);
}

void QtUiServicesTest::clipboardTakesTheTextAsItIs() {
    QtUiServices ui;
    // Other text is set first, so a setClipboardText that did nothing would fail the comparison.
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    // The bare carriage returns must reach the clipboard unchanged, not converted to other line
    // endings.
    ui.setClipboardText(QStringLiteral("-Unit Data-\rthird\r"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("-Unit Data-\rthird\r"));
}

QTEST_MAIN(QtUiServicesTest)
#include "QtUiServicesTest.moc"
