#include "app/frmAbout.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/Widgets.h"
#include "app/frmCredits.h"
#include "vocabulary/Version.h"

namespace ostravane {

namespace {

QLabel* CentredLabel(QWidget* parent, const QString& objectName, const QString& text) {
    auto* label = new QLabel(text, parent);
    Name(*label, objectName, text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QLineEdit* AddressBox(QWidget* parent, const QString& objectName, const QString& address,
                      const QString& accessibleName) {
    auto* box = new QLineEdit(address, parent);
    Name(*box, objectName, accessibleName);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QFrame* HorizontalLine(QWidget* parent, const QString& objectName) {
    auto* line = new QFrame(parent);
    Name(*line, objectName, QStringLiteral("Separator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    return line;
}

}  // namespace

// A dialog-type window: window systems (X11 above all) keep only such windows above the window they belong
// to.
frmAbout::frmAbout(QWidget* parent)
    : QWidget(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Ostravane"));
    // The icon comes from the application once the splash is on the screen: decoding it would delay the
    // splash.

    Picture1 = new QLabel(this);
    Name(*Picture1, QStringLiteral("Picture1"), QStringLiteral("Ostravane picture"));
    Picture1->setPixmap(SplashPicture());

    Label1 = CentredLabel(this, QStringLiteral("Label1"), QStringLiteral("Ostravane"));
    QFont titleFont = Label1->font();
    titleFont.setPointSizeF(18);
    Label1->setFont(titleFont);

    Label2 = CentredLabel(this, QStringLiteral("Label2"), QString());
    QFont versionFont = Label2->font();
    versionFont.setPointSizeF(9.75);
    Label2->setFont(versionFont);
    QPalette red = Label2->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(red);

    Label4 =
        CentredLabel(this, QStringLiteral("Label4"),
                     QStringLiteral("Ostravane is made and owned by the Ostravane Workshop. You may use it "
                                    "and pass it on free of charge."));
    lblLicence =
        CentredLabel(this, QStringLiteral("lblLicence"),
                     QStringLiteral("It is licensed under the GNU General Public License, version 3 or "
                                    "later, and comes with no warranty."));
    Label5 = CentredLabel(this, QStringLiteral("Label5"), QStringLiteral("Newer versions can be found at:"));
    Label8 = CentredLabel(this, QStringLiteral("Label8"),
                          QStringLiteral("Please send reports of faults, suggestions and comments to:"));

    Line1 = HorizontalLine(this, QStringLiteral("Line1"));
    Line2 = HorizontalLine(this, QStringLiteral("Line2"));
    QPalette white = Line2->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Line2->setPalette(white);

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    Name(*cmdOk, QStringLiteral("cmdOk"), QStringLiteral("Ok"));
    cmdOk->setAutoDefault(true);
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);

    Command1 = new QPushButton(QStringLiteral("Credits"), this);
    Name(*Command1, QStringLiteral("Command1"), QStringLiteral("Credits"));
    Command1->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmAbout::Command1_Click);

    Label11 = CentredLabel(this, QStringLiteral("Label11"), QString());
    Label11->setAccessibleName(QStringLiteral("Notice"));
    PB_ = MakeProgressBar(this);
    Name(*PB_, QStringLiteral("PB"), QStringLiteral("Loading progress"));
    Label3 =
        CentredLabel(this, QStringLiteral("Label3"),
                     QStringLiteral("The names of units and factions belong to their owners and are used "
                                    "here without challenge to any trademark."));
    QFont smallFont = Label3->font();
    smallFont.setPointSizeF(smallFont.pointSizeF() * 0.85);
    Label3->setFont(smallFont);

    // The address boxes come with the rest of the text (RevealText): a line edit lays out its text, and
    // so loads the font system, as soon as it is made.
    auto* text = new QVBoxLayout;
    textColumn_ = text;
    text->addWidget(Label1);
    text->addWidget(Label2);
    text->addSpacing(8);
    text->addWidget(Label4);
    text->addWidget(lblLicence);
    text->addSpacing(8);
    text->addWidget(Label5);
    text->addSpacing(4);
    text->addWidget(Label8);
    text->addStretch();
    text->addWidget(Line1);
    text->addWidget(Line2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(Command1);
    buttons->addStretch();
    text->addLayout(buttons);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Picture1, 0, 0, Qt::AlignTop);
    layout->addLayout(text, 0, 1);
    layout->addWidget(Label11, 1, 0, 1, 2);
    layout->addWidget(PB_, 2, 0, 1, 2);
    layout->addWidget(Label3, 3, 0, 1, 2);
    layout->setColumnMinimumWidth(1, kStartTextWidth);
    // The window maps at the size its text takes with the desktop's usual fonts: sizing it from its text
    // would load the font system first. RevealText makes it larger if the text needs more room.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setFixedSize(StartSize(font(), logicalDpiY()));

    setTabOrder(cmdOk, Command1);
    cmdOk->setFocus();

    // Only the picture goes on the screen at first: laying out text would load the font system before the
    // window maps. The rest follows right after the first paint (RevealText).
    for (QWidget* widget :
         std::initializer_list<QWidget*>{Label1, Label2, Label4, lblLicence, Label5, Label8, Line1, Line2,
                                         cmdOk, Command1, Label11, PB_, Label3}) {
        widget->hide();
        hiddenAtStart_.push_back(widget);
    }

    Form_Load();
}

frmAbout::~frmAbout() = default;

QSize frmAbout::StartSize(const QFont& font, int dotsPerInch) {
    // Only the font's requested size is read: it is known without loading the font system. The text
    // column's width and every height grow in proportion; the picture's width does not.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dotsPerInch / 72.0;
    const double scale = std::max(1.0, pixels / kStartPixels);
    const int fixedWidth = kStartSize.width() - kStartTextWidth;
    return {fixedWidth + static_cast<int>(std::ceil(kStartTextWidth * scale)),
            static_cast<int>(std::ceil(kStartSize.height() * scale))};
}

void frmAbout::Form_Load() {
    Label2->setText(QStringLiteral("Version ") + QString::fromUtf8(kVersion.data(), kVersion.size()));
    Label2->setAccessibleName(Label2->text());
}

void frmAbout::RevealText() {
    if (Text1 != nullptr) return;
    // Each goes under its caption.
    Text1 = AddressBox(this, QStringLiteral("Text1"), QStringLiteral("https://ostravane.example.org"),
                       QStringLiteral("Newer versions can be found at"));
    textColumn_->insertWidget(textColumn_->indexOf(Label5) + 1, Text1);
    Text2 = AddressBox(this, QStringLiteral("Text2"), QStringLiteral("ostravane@example.org"),
                       QStringLiteral("Reports of faults, suggestions and comments to"));
    textColumn_->insertWidget(textColumn_->indexOf(Label8) + 1, Text2);
    // A screen reader reads the children in their stacking order: each box right after its caption.
    Text1->stackUnder(Label8);
    Text2->stackUnder(Line1);
    setTabOrder(cmdOk, Command1);
    setTabOrder(Command1, Text1);
    setTabOrder(Text1, Text2);
    hiddenAtStart_.push_back(Text1);
    hiddenAtStart_.push_back(Text2);
    for (QWidget* widget : hiddenAtStart_) widget->show();
    hiddenAtStart_.clear();
    QLayout& grid = *layout();
    grid.activate();
    const int width = std::max(this->width(), grid.totalMinimumSize().width());
    const int height = std::max(this->height(), grid.hasHeightForWidth() ? grid.totalHeightForWidth(width)
                                                                         : grid.totalSizeHint().height());
    if (QSize(width, height) != size()) setFixedSize(width, height);
    // Focus asked for while hidden is not given: ask again now that "Ok" is on the screen.
    if (!Command1->hasFocus()) cmdOk->setFocus();
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // Escape answers the window as its Ok button does; so does Enter while "Ok" is not on the screen yet.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (event->key() == Qt::Key_Escape || (enter && Text1 == nullptr))) {
        cmdOk_Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmAbout::cmdOk_Click() {
    if (databasesLoaded_) {
        hide();
        emit aboutClosed();
    } else if (isSignalConnected(QMetaMethod::fromSignal(&frmAbout::loadRequested))) {
        emit loadRequested();
    } else {
        // The splash shows before the main window exists; the main window loads when it takes the splash
        // over.
        loadPending_ = true;
    }
}

void frmAbout::PrepareCredits() {
    if (!credits_) credits_ = std::make_unique<frmCredits>();
}

void frmAbout::Command1_Click() {
    PrepareCredits();
    KeepAbove(*credits_, owner_ != nullptr ? *owner_ : static_cast<QWidget&>(*this));
    credits_->show();
    credits_->raise();
    credits_->activateWindow();
}

void frmAbout::closeEvent(QCloseEvent* event) {
    // The user closes this window only through "Ok": at start-up it stands between the user and the unloaded
    // databases. A close from the program itself (the application quitting) goes through.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmAbout::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (painted_) return;
    painted_ = true;
    QMetaObject::invokeMethod(this, &frmAbout::RevealText, Qt::QueuedConnection);
    // Queued: what waits for the splash runs after this paint has reached the screen.
    QMetaObject::invokeMethod(this, &frmAbout::firstPainted, Qt::QueuedConnection);
}

}  // namespace ostravane
