/*
 * Builds the Credits window from a fixed table of lines: a centred blue heading, a list with one
 * row per line, and an OK button. Both OK and plain Escape only hide the window, so the same
 * instance keeps its contents and can be shown again as built. The layout's fixed-size constraint
 * sizes the window to its contents.
 */
#include "app/frmCredits.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Widgets.h"

namespace ostravane {

namespace {

// A tab starts every line that names a person.
const char* const kCreditLines[] = {
    "For many of the ideas in this program, and for keeping",
    "the unit lists up to date, special thanks go to:",
    "\tHalvard Mennick",
    "",
    "Beta Testers:",
    "\tIsolde Varga",
    "\tTeodor Blaskow",
    "\tPerpetua Hinds",
    "\tCasimir Aldane",
    "\tRowena Stelk",
    "\tOdo Fairweather",
};

}  // namespace

// The Qt::Dialog flag gives a dialog's frame to a plain QWidget; nothing here makes it modal.
frmCredits::frmCredits(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmCredits"));
    setWindowTitle(QStringLiteral("Ostravane - Credits"));
    setWindowIcon(ProgramIcon());

    lblThanks = new QLabel(
        QStringLiteral(
            "Many, many thanks to the following beta testers (and other people who in someway have "
            "contributed to making this program)"),
        this);
    Name(*lblThanks, QStringLiteral("lblThanks"), lblThanks->text());
    // Word wrap lets the long heading break over lines within the width set by the list, rather
    // than widening the window.
    lblThanks->setAlignment(Qt::AlignCenter);
    lblThanks->setWordWrap(true);
    QPalette blue = lblThanks->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblThanks->setPalette(blue);

    List1 = new QListWidget(this);
    Name(*List1, QStringLiteral("List1"), QStringLiteral("Credits"));
    for (const char* line : kCreditLines) List1->addItem(QString::fromUtf8(line));
    // Tall enough for every row plus one spare, and both frame edges. For example, 11 lines with
    // rows of 16 px and a 1 px frame give 16 * 12 + 2 = 194 px.
    List1->setMinimumSize(360, List1->sizeHintForRow(0) * (List1->count() + 1) + 2 * List1->frameWidth());

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    Name(*cmdOk, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    QFont okFont = cmdOk->font();
    okFont.setPointSizeF(9.75);
    cmdOk->setFont(okFont);
    cmdOk->setAutoDefault(true);
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmCredits::cmdOk_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblThanks);
    layout->addWidget(List1);
    layout->addLayout(buttons);
    // The user cannot resize the window; it always takes the layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Focus starts on OK, and Tab moves from it to the list.
    setTabOrder(cmdOk, List1);
    cmdOk->setFocus();
}

void frmCredits::keyPressEvent(QKeyEvent* event) {
    // Escape answers the window as its Ok button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only unmodified Escape is taken here; Escape with any modifier falls through to the base
        // handler.
        cmdOk_Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Hides rather than closes or deletes, so the window and its list remain for the next time it is
// shown.
void frmCredits::cmdOk_Click() { hide(); }

}  // namespace ostravane
