// The main window: its controls and menus, the selections, the dialogs it opens, and quitting.
#include "app/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValidator>
#include <utility>

#include "app/RosterView.h"
#include "app/StartupWarning.h"
#include "app/UiServices.h"
#include "app/Widgets.h"
#include "app/WindowSettings.h"
#include "app/frmAbout.h"
#include "app/frmAdd.h"
#include "app/frmMainShared.h"
#include "base/Utf8.h"
#include "data/Loader.h"
#include "select/PickerIndex.h"
#include "setup/Resolution.h"
#include "setup/SelectionRules.h"
#include "vocabulary/Lists.h"

namespace ostravane {

namespace {

// Builds a fixed, non-editable list of the N entries and shows all N when dropped down, so it
// never scrolls.
template <size_t N>
QComboBox* DropDownList(QWidget* parent, const QString& objectName, const QString& accessibleName,
                        const std::array<std::string_view, N>& entries) {
    auto* list = new QComboBox(parent);
    Name(*list, objectName, accessibleName);
    list->setEditable(false);
    // The parent frame is given a bold font, which children inherit; this sets the list back to
    // the application's normal font. The same applies to the other controls in the frame.
    list->setFont(QApplication::font());
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMaxVisibleItems(static_cast<int>(N));
    for (const std::string_view entry : entries) list->addItem(ToQString(entry));
    // A combo box selects its first entry when filled; the lists start with no selection.
    list->setCurrentIndex(-1);
    return list;
}

// `text` carries the label's access key ("&Type:"), which moves the focus to its buddy.
QLabel* RowLabel(QWidget* parent, const QString& objectName, const QString& text) {
    auto* label = new QLabel(text, parent);
    // The accessible name drops the & marker, so "Fa&ction:" is read as "Faction:".
    Name(*label, objectName, QString(text).remove(QLatin1Char('&')));
    label->setFont(BoldFont(9.75));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* Logo(QWidget* parent, const QString& objectName) {
    auto* logo = new QLabel(parent);
    Name(*logo, objectName, QStringLiteral("Ostravane logo"));
    logo->setPixmap(Picture(QStringLiteral("logo.png")));
    logo->setAlignment(Qt::AlignCenter);
    return logo;
}

// The unit name goes into a roster line: a control character typed or pasted into it (a line break above
// all) would split the line or break the file, so each becomes a space as it is entered.
class SpacesForControlCharacters : public QValidator {
  public:
    using QValidator::QValidator;
    // Each control character is replaced in place and Acceptable is always returned, so no input
    // is refused. For example, pasting "A", a line break and "B" leaves "A B".
    State validate(QString& input, int& /*position*/) const override {
        for (QChar& c : input) {
            // The core's one definition, which the command line refuses by.
            if (IsControlCharacter(c.unicode())) c = QLatin1Char(' ');
        }
        return Acceptable;
    }
};

QPushButton* BigButton(QWidget* parent, const QString& objectName, const QString& text) {
    auto* button = new QPushButton(text, parent);
    Name(*button, objectName, text);
    button->setFont(BoldFont(12));
    // Buttons start disabled; UpdateButtons enables them once the selections allow it.
    button->setEnabled(false);
    // Enter presses a button that has the focus; elsewhere in the window it presses "Generate Unit".
    button->setAutoDefault(true);
    button->setMinimumHeight(40);
    return button;
}

}  // namespace

// Every constructor delegates to the four-argument one. A single data folder becomes
// DataFolders::Only, and a missing splash is created in Form_Load.
frmMain::frmMain(UiServices& ui, const std::filesystem::path& dataFolder, QWidget* parent)
    : frmMain(ui, DataFolders::Only(dataFolder), parent) {}

frmMain::frmMain(UiServices& ui, DataFolders folders, QWidget* parent)
    : frmMain(ui, std::move(folders), nullptr, parent) {}

frmMain::frmMain(UiServices& ui, DataFolders folders, std::unique_ptr<frmAbout> splash)
    : frmMain(ui, std::move(folders), std::move(splash), nullptr) {}

// The explicit hints choose a title bar, a system menu, minimise and maximise buttons, and a close
// button.
frmMain::frmMain(UiServices& ui, DataFolders folders, std::unique_ptr<frmAbout> splash, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                              Qt::WindowCloseButtonHint),
      ui_(ui),
      folders_(std::move(folders)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kTitle);
    setWindowIcon(ProgramIcon());
    // Controls are built first because the sizing below reads rosterList.
    BuildControls();
    BuildMenus();
    ConnectSettings();
    // Opens showing kRosterRows lines of the roster; a smaller window shows fewer, down to kRosterMinRows.
    const int listHeight = rosterList->sizeHint().expandedTo(rosterList->minimumSize()).height();
    const int openHeight =
        rosterList->fontMetrics().lineSpacing() * kRosterRows + 2 * rosterList->frameWidth();
    // The window grows only by what the list lacks. Say the line spacing is 16 px, kRosterRows is
    // 20 and the frame is 1 px: openHeight is 322. A list hint of 200 then adds 122 px, while a
    // list already taller adds nothing through std::max.
    resize(sizeHint() + QSize(0, std::max(0, openHeight - listHeight)));
    // Runs last, once the window is built and sized. It shows the splash and starts the loading.
    Form_Load(std::move(splash));
}

frmMain::~frmMain() = default;

void frmMain::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);

    leftLogo = Logo(central, QStringLiteral("picLogo0"));
    rightLogo = Logo(central, QStringLiteral("picLogo1"));

    selectionFrame = new QGroupBox(QStringLiteral("Unit Type"), central);
    Name(*selectionFrame, QStringLiteral("frmFrameUnitType"), QStringLiteral("Unit Type"));
    selectionFrame->setFont(BoldFont(9.75));

    lblUnitType = RowLabel(selectionFrame, QStringLiteral("lblUnitType"), QStringLiteral("&Type:"));
    cboUnitType =
        DropDownList(selectionFrame, QStringLiteral("cboUnitType"), QStringLiteral("Type"), kUnitTypes);
    lblFaction = RowLabel(selectionFrame, QStringLiteral("lblFaction"), QStringLiteral("Fa&ction:"));
    cboFaction =
        DropDownList(selectionFrame, QStringLiteral("cboFaction"), QStringLiteral("Faction"), kFactionList);
    lblUnitName = RowLabel(selectionFrame, QStringLiteral("lblUnitName"), QStringLiteral("Unit &Name:"));
    txtUnitName = new QLineEdit(selectionFrame);
    Name(*txtUnitName, QStringLiteral("txtUnitName"), QStringLiteral("Unit Name"));
    txtUnitName->setFont(QApplication::font());
    // The validator has txtUnitName as its parent and is destroyed with it.
    txtUnitName->setValidator(new SpacesForControlCharacters(txtUnitName));
    // The filter sends mouse presses in the name box to eventFilter, and from there to
    // txtUnitName_Click.
    txtUnitName->installEventFilter(this);
    lblUDam = RowLabel(selectionFrame, QStringLiteral("lblUDam"), QStringLiteral("Unit &Damage:"));
    cboUDam =
        DropDownList(selectionFrame, QStringLiteral("cboUDam"), QStringLiteral("Unit Damage"), kDamageLevels);
    techLevelLabel = RowLabel(selectionFrame, QStringLiteral("Label2"), QStringLiteral("Tech &Level:"));
    cboTechLvl =
        DropDownList(selectionFrame, QStringLiteral("cboTechLvl"), QStringLiteral("Tech Level"), kTechLevels);
    // Adds one labelled, editable row for each rule from AllRules. The label's object name is
    // "lbl" followed by the control name minus its first three characters.
    for (const Rule* rule : AllRules()) {
        const QString control = QString::fromUtf8(rule->ControlName());
        const QString accessible = QString::fromUtf8(rule->AccessibleName());
        QLabel* label = RowLabel(selectionFrame, QStringLiteral("lbl") + control.mid(3),
                                 QString::fromUtf8(rule->Caption()));
        // A value is typed; the list holds "Any", which sets no rule, and the rule's usual values.
        auto* box = new QComboBox(selectionFrame);
        Name(*box, control, accessible);
        box->setFont(QApplication::font());
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItem(kAnyRuleText);
        for (const std::string_view choice : rule->Choices()) box->addItem(QString::fromUtf8(choice));
        // Each box starts on "Any", which CurrentSelections skips.
        box->setCurrentIndex(0);
        box->lineEdit()->setMaxLength(64);
        // A screen reader reads an editable box by its text; the field inside it is named as the box is.
        box->lineEdit()->setAccessibleName(accessible);
        box->setToolTip(QString::fromUtf8(rule->ToolTip()));
        label->setBuddy(box);
        // ruleControls_ keeps each rule with its label and box, for the layout, the tab order and
        // CurrentSelections.
        ruleControls_.push_back({rule, label, box});
    }
    lblUnitType->setBuddy(cboUnitType);
    lblFaction->setBuddy(cboFaction);
    lblUnitName->setBuddy(txtUnitName);
    lblUDam->setBuddy(cboUDam);
    techLevelLabel->setBuddy(cboTechLvl);
    chkOwned = new QCheckBox(QStringLiteral("Only units I &own"), selectionFrame);
    Name(*chkOwned, QStringLiteral("chkOwned"), QStringLiteral("Only units I own"));
    chkOwned->setFont(QApplication::font());
    chkOwned->setToolTip(QStringLiteral(
        "Draw only the miniatures of your collection (the Owned column of Edit \u25b8 Units), each copy once "
        "per roster."));

    statusLabel = new QLabel(selectionFrame);
    Name(*statusLabel, QStringLiteral("txtStatus"), QStringLiteral("Status"));
    statusLabel->setFont(QApplication::font());
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLabel->setMinimumHeight(statusLabel->fontMetrics().height() + 4);
    QPalette red = statusLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    statusLabel->setPalette(red);

    auto* rows = new QGridLayout(selectionFrame);
    // Two parallel vectors with one row each: first the five fixed selections, then the rules in
    // AllRules order.
    std::vector<QLabel*> labels = {lblUnitType, lblFaction, lblUnitName, lblUDam, techLevelLabel};
    std::vector<QWidget*> fields = {cboUnitType, cboFaction, txtUnitName, cboUDam, cboTechLvl};
    for (const RuleControl& control : ruleControls_) {
        labels.push_back(control.label);
        fields.push_back(control.box);
    }
    const int count = static_cast<int>(labels.size());
    for (int row = 0; row < count; ++row) {
        rows->addWidget(labels[static_cast<size_t>(row)], row, 0);
        rows->addWidget(fields[static_cast<size_t>(row)], row, 1);
    }
    rows->addWidget(chkOwned, count, 1);
    // The checkbox sits under the field column, and the status line spans both columns below it.
    rows->addWidget(statusLabel, count + 1, 0, 1, 2);
    rows->setColumnStretch(1, 1);
    // Column 0 is at least as wide as the lblUDam label plus 16 px.
    rows->setColumnMinimumWidth(0, lblUDam->sizeHint().width() + 16);

    cmdGenerate = BigButton(central, QStringLiteral("cmdGenerate"), QStringLiteral("Generate Unit"));
    // QPushButton only honours "default" inside a dialog; keyPressEvent gives Enter its meaning here.
    cmdGenerate->setDefault(true);
    cmdPrint = BigButton(central, QStringLiteral("cmdPrint"), QStringLiteral("Print"));

    specsFrame = new QGroupBox(QStringLiteral("Specs"), central);
    Name(*specsFrame, QStringLiteral("frmUnitSpecs"), QStringLiteral("Specs"));
    specsFrame->setFont(BoldFont(9.75));
    rosterList = new RosterView(specsFrame);
    Name(*rosterList, QStringLiteral("List1"), QStringLiteral("Specs"));
    rosterList->setFont(RosterFont());
    rosterList->SetToolTipColumns(kRosterColumns);
    rosterList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QFontMetrics roster(rosterList->font());
    // The minimum width fits kRosterColumns copies of the wide glyph 'M', plus the vertical scroll
    // bar and both frame edges. The minimum height holds kRosterMinRows lines.
    rosterList->setMinimumSize(roster.horizontalAdvance(QString(kRosterColumns, QLatin1Char('M'))) +
                                   rosterList->verticalScrollBar()->sizeHint().width() +
                                   2 * rosterList->frameWidth(),
                               roster.lineSpacing() * kRosterMinRows + 2 * rosterList->frameWidth());
    auto* specs = new QVBoxLayout(specsFrame);
    specs->addWidget(rosterList);

    progressBar = MakeProgressBar(central);
    Name(*progressBar, QStringLiteral("PB1"), QStringLiteral("Progress"));
    // Shows how to make the roster shown again: its seed and re-rolls. It has no accessible name of its own,
    // so that screen readers read its changing text ("Seed 1234").
    seedLabel = new ElidedLabel(central);
    seedLabel->setObjectName(QStringLiteral("Label1"));
    seedLabel->setFont(BoldFont(9.75));
    seedLabel->setAlignment(Qt::AlignCenter);
    seedLabel->setMinimumHeight(seedLabel->fontMetrics().height());
    // The force code of the roster shown, to select and copy: a read-only field, so that mouse and keyboard
    // can select it and a long code scrolls instead of being cut.
    lblCode = new QLabel(QStringLiteral("Force code:"), central);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    txtCode = new QLineEdit(central);
    Name(*txtCode, QStringLiteral("txtCode"), QStringLiteral("Force code"));
    txtCode->setReadOnly(true);
    txtCode->setFont(RosterFont());
    // The field is at least 52 'M's wide in the roster font.
    txtCode->setMinimumWidth(QFontMetrics(txtCode->font()).horizontalAdvance(QString(52, QLatin1Char('M'))));
    lblCode->setBuddy(txtCode);

    // The controls above the list keep their size and stay together in the middle; a larger window gives all
    // of its room to the list.
    auto* top = new QGridLayout;
    top->addWidget(leftLogo, 0, 0, Qt::AlignCenter);
    top->addWidget(selectionFrame, 0, 1, 2, 1);
    top->addWidget(rightLogo, 0, 2, Qt::AlignCenter);
    top->addWidget(cmdGenerate, 1, 0);
    top->addWidget(cmdPrint, 1, 2);
    // Both side columns get the same width, the wider of the Generate button and the left logo
    // plus 24 px, which keeps the selection frame centred.
    const int sideWidth = std::max(cmdGenerate->sizeHint().width(), leftLogo->sizeHint().width()) + 24;
    top->setColumnMinimumWidth(0, sideWidth);
    top->setColumnMinimumWidth(2, sideWidth);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->setAlignment(top, Qt::AlignHCenter);
    layout->addWidget(specsFrame, 1);
    layout->addWidget(progressBar);
    layout->addWidget(seedLabel);
    auto* codeRow = new QHBoxLayout;
    codeRow->addStretch(1);
    codeRow->addWidget(lblCode);
    codeRow->addWidget(txtCode);
    codeRow->addStretch(1);
    layout->addLayout(codeRow);
    // At the smallest width they span the list, as in the fixed-size window of old.
    selectionFrame->setMinimumWidth(
        std::max(selectionFrame->sizeHint().width(),
                 specsFrame->minimumSizeHint().width() - 2 * (sideWidth + top->horizontalSpacing())));
    // A fixed horizontal policy keeps extra window width out of the frame, so it goes to the
    // stretch around it and to the list.
    selectionFrame->setSizePolicy(QSizePolicy::Fixed, selectionFrame->sizePolicy().verticalPolicy());

    setTabOrder(cboUnitType, cboFaction);
    setTabOrder(cboFaction, txtUnitName);
    setTabOrder(txtUnitName, cboUDam);
    setTabOrder(cboUDam, cboTechLvl);
    QWidget* before = cboTechLvl;
    // The rule boxes follow the tech level in the tab chain, in the order of ruleControls_.
    for (const RuleControl& control : ruleControls_) {
        setTabOrder(before, control.box);
        before = control.box;
    }
    setTabOrder(before, chkOwned);
    setTabOrder(chkOwned, cmdGenerate);
    setTabOrder(cmdGenerate, cmdPrint);
    setTabOrder(cmdPrint, rosterList);
    setTabOrder(rosterList, txtCode);
    cboUnitType->setFocus();

    // currentIndexChanged also fires, nested, when the rules set the technology list from code.
    connect(cboUnitType, &QComboBox::currentIndexChanged, this, &frmMain::cboUnitType_Click);
    connect(cboFaction, &QComboBox::currentIndexChanged, this, &frmMain::cboFaction_Click);
    connect(txtUnitName, &QLineEdit::textChanged, this, &frmMain::txtUnitName_Change);
    connect(cboUDam, &QComboBox::currentIndexChanged, this, &frmMain::cboUDam_Click);
    connect(cboTechLvl, &QComboBox::currentIndexChanged, this, &frmMain::cboTechLvl_Click);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmMain::cmdGenerate_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMain::cmdPrint_Click);
}

void frmMain::BuildMenus() {
    // The first shortcut is the program's own; the platform's standard keys follow it where they differ.
    const auto item = [this](QMenu* menu, const char* objectName, const QString& text,
                             const QList<QKeySequence>& shortcuts, void (frmMain::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(objectName));
        QList<QKeySequence> keys;
        for (const QKeySequence& key : shortcuts) {
            if (!key.isEmpty() && !keys.contains(key)) keys << key;
        }
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto standard = [](QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); };
    const QList<QKeySequence> none;

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    Name(*file, QStringLiteral("mnuFile"), QStringLiteral("File"));
    mnuGenerateSeed = item(file, "mnuGenerateSeed", QStringLiteral("&Generate from Seed\u2026"), none,
                           &frmMain::mnuGenerateSeed_Click);
    // Starts disabled; UpdateButtons then keeps it enabled exactly when cmdGenerate is.
    mnuGenerateSeed->setEnabled(false);
    mnuGenerateCode = item(file, "mnuGenerateCode", QStringLiteral("Generate from &Code\u2026"), none,
                           &frmMain::mnuGenerateCode_Click);
    file->addSeparator();
    // Where the platform's standard Open key is Ctrl+O, that duplicate is dropped and the list
    // stays Ctrl+L, Ctrl+O.
    mnuLoad =
        item(file, "mnuLoad", QStringLiteral("&Load"),
             QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::CTRL | Qt::Key_O)} +
                 standard(QKeySequence::Open),
             &frmMain::mnuLoad_Click);
    mnuSave = item(file, "mnuSave", QStringLiteral("&Save"),
                   QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_S),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)} +
                       standard(QKeySequence::SaveAs),
                   &frmMain::mnuSave_Click);
    BuildExportMenus(file);
    file->addSeparator();
    mnuFont = item(file, "mnuFont", QStringLiteral("&Font Setup"), none, &frmMain::mnuFont_Click);
    file->addSeparator();
    mnuPrint = item(file, "mnuPrint", QStringLiteral("&Print"), {QKeySequence(Qt::CTRL | Qt::Key_P)},
                    &frmMain::mnuPrint_Click);
    mnuPSetup = item(file, "mnuPSetup", QStringLiteral("P&rinter Setup"), none, &frmMain::mnuPSetup_Click);
    file->addSeparator();
    // Exit runs mnuEnd_Click with its questions. The window's close control goes through
    // closeEvent instead.
    mnuEnd = item(file, "mnuEnd", QStringLiteral("&Exit"),
                  QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} + standard(QKeySequence::Quit),
                  &frmMain::mnuEnd_Click);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    Name(*edit, QStringLiteral("mnuEdit"), QStringLiteral("Edit"));
    mnuCopy = item(edit, "mnuCopy", QStringLiteral("&Copy"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
                   &frmMain::mnuCopy_Click);
    mnuCopyAll = item(edit, "mnuCopyAll", QStringLiteral("Copy &All"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
                      &frmMain::mnuCopyAll_Click);
    mnuCopyCode = item(edit, "mnuCopyCode", QStringLiteral("Copy C&ode"),
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, &frmMain::mnuCopyCode_Click);
    mnuCopyCode->setEnabled(false);
    edit->addSeparator();
    mnuClear = item(edit, "mnuClear", QStringLiteral("C&lear Unit"), {QKeySequence(Qt::Key_Delete)},
                    &frmMain::mnuClear_Click);
    // Takes back the last re-roll or Clear; the object name is the one it had when it undid only Clear.
    mnuUndoClear =
        item(edit, "mnuUndoClear", QStringLiteral("&Undo"),
             QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)} + standard(QKeySequence::Undo),
             &frmMain::mnuUndoClear_Click);
    mnuUndoClear->setEnabled(false);
    BuildRerollMenus(edit);
    edit->addSeparator();
    QMenu* add = edit->addMenu(QStringLiteral("A&dd"));
    Name(*add, QStringLiteral("mnuAdd"), QStringLiteral("Add"));
    mnuAddMech = item(add, "mnuAddMech", QStringLiteral("Add '&Mech"), {QKeySequence(Qt::CTRL | Qt::Key_M)},
                      &frmMain::mnuAddMech_Click);
    mnuAddVeh = item(add, "mnuAddVeh", QStringLiteral("Add &Vehicle"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
                     &frmMain::mnuAddVeh_Click);
    mnuAddFighter = item(add, "mnuAddFighter", QStringLiteral("Add &Aerospace Fighter"),
                         {QKeySequence(Qt::CTRL | Qt::Key_F)}, &frmMain::mnuAddFighter_Click);
    mnuUnits = item(edit, "mnuUnits", QStringLiteral("Unit&s\u2026"), {QKeySequence(Qt::CTRL | Qt::Key_U)},
                    &frmMain::mnuUnits_Click);

    // A command of the menu bar itself, with no items under it.
    mnuAbout = menuBar()->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

void frmMain::Form_Load(std::unique_ptr<frmAbout> splash) {
    // A splash handed in is reused as the About window; otherwise a new one is made.
    about_ = splash ? std::move(splash) : std::make_unique<frmAbout>();
    about_->PrepareCredits();
    connect(about_.get(), &frmAbout::loadRequested, this, &frmMain::LoadStuff);
    // Re-enables the main window, which mnuAbout_Click disabled.
    connect(about_.get(), &frmAbout::aboutClosed, this, [this] { setEnabled(true); });
    about_->show();
    // When the splash already wants the data loaded, LoadStuff is queued, so it runs from the
    // event loop after the constructor returns.
    if (about_->loadPending()) QMetaObject::invokeMethod(this, &frmMain::LoadStuff, Qt::QueuedConnection);
}

void frmMain::LoadStuff() {
    // The splash's progress bar reports the load.
    QProgressBar& bar = about_->PB();
    FrameProgress progress(bar);
    database_ = LoadUnitDatabase(
        folders_, [&progress](double percent) { progress(percent); }, /*checkUserRecords=*/true);
    SetProgress(bar, 0);
    about_->markDatabasesLoaded();
    // The splash is hidden before the main window appears at its restored position.
    about_->hide();
    RestorePosition();
    show();

    const StartupWarning warning = MakeStartupWarning(folders_, database_->problems);
    // A warning with details uses the detailed message box, one with only text uses the plain one,
    // and an empty warning shows nothing.
    if (!warning.details.isEmpty()) {
        ui_.messageWithDetails(this, kTitle, warning.text, warning.details, UiServices::Icon::Warning);
    } else if (!warning.text.isEmpty()) {
        ui_.message(this, kTitle, warning.text, UiServices::Icon::Warning);
    }
    RestoreSettings();
    // std::exchange clears startRoster_ before the load, so the file is opened only once.
    if (!startRoster_.isEmpty()) LoadRosterFile(std::exchange(startRoster_, QString()));
}

void frmMain::OpenRosterAtStart(const QString& file) {
    if (file.isEmpty()) return;
    // Before the database has loaded, the file is kept for LoadStuff to open. A second call in
    // that time replaces the first file.
    if (database_) {
        LoadRosterFile(file);
    } else {
        startRoster_ = file;
    }
}

const UnitTables& frmMain::tables() const {
    // Until the database loads, callers get this static empty set rather than a null reference.
    static const UnitTables kNone;
    return database_ ? database_->tables : kNone;
}

void frmMain::UpdateButtons() {
    // Generate depends only on the five fixed selections' texts, as judged by CanGenerate.
    cmdGenerate->setEnabled(
        CanGenerate(cboUnitType->currentText().toStdString(), cboFaction->currentText().toStdString(),
                    txtUnitName->text().toStdString(), cboUDam->currentText().toStdString(),
                    cboTechLvl->currentText().toStdString()));
    // Together with the next line, Print is enabled exactly when the roster has lines.
    cmdPrint->setEnabled(false);
    if (rosterList->count() > 0) cmdPrint->setEnabled(true);
    mnuGenerateSeed->setEnabled(cmdGenerate->isEnabled());
    UpdateExportCommands();
}

void frmMain::cboUnitType_Click() { UpdateButtons(); }

void frmMain::cboFaction_Click() {
    UpdateButtons();
    // Each position is set in turn, so the last one stands. Each change of index fires
    // cboTechLvl_Click, which checks the tech rules again.
    for (const int position : FactionRulePositions(cboFaction->currentText().toStdString())) {
        cboTechLvl->setCurrentIndex(position);
    }
}

void frmMain::txtUnitName_Change() { UpdateButtons(); }

// Called by eventFilter when the mouse is pressed in the name box.
void frmMain::txtUnitName_Click() { UpdateButtons(); }

void frmMain::cboUDam_Click() { UpdateButtons(); }

void frmMain::cboTechLvl_Click() {
    UpdateButtons();
    const auto correction =
        CheckTechRules(cboFaction->currentText().toStdString(), cboTechLvl->currentText().toStdString());
    if (!correction) return;
    ui_.message(this, kTitle, QString::fromStdString(correction->message), UiServices::Icon::None);
    // Setting the index fires this handler again, which re-checks the corrected level.
    cboTechLvl->setCurrentIndex(correction->position);
}

std::optional<Selections> frmMain::CurrentSelections() {
    // The five fixed selections are taken as their texts; the rules from the editable boxes
    // follow.
    Selections selections{cboUnitType->currentText().toStdString(), cboFaction->currentText().toStdString(),
                          txtUnitName->text().toStdString(), cboUDam->currentText().toStdString(),
                          cboTechLvl->currentText().toStdString()};
    for (const RuleControl& control : ruleControls_) {
        const QString text = control.box->currentText().trimmed();
        // A blank box, or one left at "Any", sets no rule.
        if (text.isEmpty() || text == kAnyRuleText) continue;
        const std::string problem =
            SetFromText(selections.ruleSet, *control.rule, control.rule->AccessibleName(),
                        control.box->currentText().toStdString());
        // The first rule that does not parse is reported and takes the focus. Returning nothing
        // tells the caller not to generate.
        if (!problem.empty()) {
            ui_.message(this, kTitle, QString::fromStdString(problem), UiServices::Icon::Warning);
            control.box->setFocus();
            return std::nullopt;
        }
    }
    return selections;
}

void frmMain::OpenAddDialog(UnitKind mode) {
    // The Add dialog is created once, owned by this window as its parent, and reused; OpenMode
    // switches it to the kind asked for.
    if (add_ == nullptr) {
        // The dialog writes to the user's folder, which the loader reads after the shipped databases, so an
        // added unit is read at the next start and survives an update of the shipped files.
        add_ = new frmAdd(
            folders_.user, folders_.shipped, this,
            [this](const QString& title, const QString& text) {
                // Messages have the Add dialog as their parent, so they appear over it.
                ui_.message(add_, title, text, UiServices::Icon::Warning);
            },
            this);
        add_->SetQuestion([this](const QString& title, const QString& text) {
            // No is the default answer, and only Yes counts as agreement.
            return ui_.ask(add_, title, text, UiServices::Buttons::YesNo, UiServices::Icon::Question,
                           UiServices::Answer::No) == UiServices::Answer::Yes;
        });
        // Each unit added reloads the tables, so the new unit can be drawn right away.
        connect(add_, &frmAdd::unitAdded, this, &frmMain::ReloadTables);
    }
    add_->OpenMode(mode);
}

void frmMain::mnuAddMech_Click() { OpenAddDialog(UnitKind::Mech); }

void frmMain::mnuAddVeh_Click() { OpenAddDialog(UnitKind::Vehicle); }

void frmMain::mnuAddFighter_Click() { OpenAddDialog(UnitKind::Aero); }

void frmMain::mnuAbout_Click() {
    // Disabled until the About window's aboutClosed signal, connected in Form_Load, enables it
    // again.
    setEnabled(false);
    // A window manager keeps it above this disabled window, where the user can always reach its "Ok".
    KeepAbove(*about_, *this);
    about_->setOwner(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void frmMain::mnuEnd_Click() {
    // Only a non-empty roster prompts for saving, with Yes as the default; an empty one goes
    // straight to the quit question.
    if (rosterList->count() > 0) {
        ui_.beep();
        const UiServices::Answer save =
            ui_.ask(this, kTitle, QStringLiteral("Save before quitting?"), UiServices::Buttons::YesNoCancel,
                    UiServices::Icon::Warning, UiServices::Answer::Yes);
        if (save == UiServices::Answer::Cancel) return;
        // A roster that failed to save must not be thrown away by quitting.
        if (save == UiServices::Answer::Yes && !SaveRosterFile()) return;
    }
    const UiServices::Answer quit =
        ui_.ask(this, kTitle, QStringLiteral("Are you sure you wish to quit Ostravane?"),
                UiServices::Buttons::YesNo, UiServices::Icon::Question, UiServices::Answer::No);
    // No is the default, so a stray Enter keeps the program running.
    if (quit == UiServices::Answer::Yes) ui_.quit();
}

// Quits at once with no questions, unlike mnuEnd_Click.
void frmMain::Form_QueryUnload() { ui_.quit(); }

void frmMain::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    // The process ends as soon as this handler returns; the window stays until then, so that the program
    // is never left running without it should the quit not happen.
    event->ignore();
}

void frmMain::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    RememberGeometry();
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Enter anywhere in the window that does not take it itself presses the default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter is consumed even while Generate is disabled.
        if (cmdGenerate->isEnabled()) cmdGenerate->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtUnitName && event->type() == QEvent::MouseButtonPress) txtUnitName_Click();
    // The press is not consumed; the name box still handles it as usual.
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::BuildExportMenus(QMenu* file) {
    QMenu* exportMenu = file->addMenu(QStringLiteral("E&xport"));
    Name(*exportMenu, QStringLiteral("mnuExportMenu"), QStringLiteral("Export"));
    mnuExport = exportMenu->addAction(QStringLiteral("&MegaMek Unit List\u2026"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    connect(mnuExport, &QAction::triggered, this, &frmMain::mnuExport_Click);
    mnuExportCsv = exportMenu->addAction(QStringLiteral("&CSV\u2026"));
    mnuExportCsv->setObjectName(QStringLiteral("mnuExportCsv"));
    connect(mnuExportCsv, &QAction::triggered, this, &frmMain::mnuExportCsv_Click);
    // Generate to Budget and Recent Rosters go straight into the File menu, after the Export
    // submenu.
    mnuBudget = file->addAction(QStringLiteral("Generate to &Budget\u2026"));
    mnuBudget->setObjectName(QStringLiteral("mnuBudget"));
    connect(mnuBudget, &QAction::triggered, this, &frmMain::mnuBudget_Click);
    mnuRecent = file->addMenu(QStringLiteral("Recen&t Rosters"));
    Name(*mnuRecent, QStringLiteral("mnuRecent"), QStringLiteral("Recent Rosters"));
    // Both updates run last, once every action they touch exists.
    UpdateRecentMenu();
    UpdateExportCommands();
}

}  // namespace ostravane
