#include "app/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>
#include <QValidator>
#include <QWindow>

#include "app/Lists.h"
#include "app/UiServices.h"
#include "app/Widgets.h"
#include "app/WindowSettings.h"
#include "app/frmAbout.h"
#include "data/Loader.h"
#include "data/Utf8.h"
#include "editor/frmAdd.h"
#include "fileio/DurableWrite.h"
#include "generate/Dice.h"
#include "generate/Generator.h"
#include "roster/RosterFile.h"
#include "roster/RosterPrinter.h"
#include "roster/RosterText.h"
#include "select/PickerIndex.h"
#include "setup/SelectionRules.h"

namespace ostravane {

namespace {

const QString kTitle = QStringLiteral("Ostravane");
const QString kPleaseWait = QStringLiteral("Please wait, processing...");
// "*" and not "*.*": on this platform many files have no dot in their names.
const QString kRosterFilter = QStringLiteral("Text (*.txt);;All Files (*)");
const QString kPdfFilter = QStringLiteral("PDF (*.pdf);;All Files (*)");

// Roster lines are about 90 characters wide when a unit carries a long damage text.
constexpr int kRosterColumns = 96;
constexpr int kRosterRows = 22;

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Roster files are saved as UTF-8; a line that is not UTF-8 comes from another editor's one-byte encoding,
// and reading it as Latin-1 keeps every character instead of replacing it.
QString FileLineText(const std::string& bytes) { return ToQString(AsUtf8(bytes)); }

std::filesystem::path FilePath(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

template <size_t N>
QComboBox* DropDownList(QWidget* parent, const QString& objectName, const QString& accessibleName,
                        const std::array<std::string_view, N>& entries) {
    auto* list = new QComboBox(parent);
    Name(*list, objectName, accessibleName);
    list->setEditable(false);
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
    State validate(QString& input, int& /*position*/) const override {
        for (QChar& c : input) {
            if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
        }
        return Acceptable;
    }
};

QPushButton* BigButton(QWidget* parent, const QString& objectName, const QString& text) {
    auto* button = new QPushButton(text, parent);
    Name(*button, objectName, text);
    button->setFont(BoldFont(12));
    button->setEnabled(false);
    // Enter presses a button that has the focus; elsewhere in the window it presses "Generate Unit".
    button->setAutoDefault(true);
    button->setMinimumHeight(40);
    return button;
}

}  // namespace

frmMain::frmMain(UiServices& ui, const std::filesystem::path& dataFolder, QWidget* parent)
    : frmMain(ui, DataFolders::Only(dataFolder), parent) {}

frmMain::frmMain(UiServices& ui, DataFolders folders, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      ui_(ui),
      folders_(std::move(folders)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kTitle);
    setWindowIcon(ProgramIcon());
    BuildControls();
    BuildMenus();
    ConnectSettings();
    adjustSize();
    setFixedSize(sizeHint());
    Form_Load();
}

frmMain::~frmMain() = default;

void frmMain::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);

    picLogo0 = Logo(central, QStringLiteral("picLogo0"));
    picLogo1 = Logo(central, QStringLiteral("picLogo1"));

    frmFrameUnitType = new QGroupBox(QStringLiteral("Unit Type"), central);
    Name(*frmFrameUnitType, QStringLiteral("frmFrameUnitType"), QStringLiteral("Unit Type"));
    frmFrameUnitType->setFont(BoldFont(9.75));

    lblUnitType = RowLabel(frmFrameUnitType, QStringLiteral("lblUnitType"), QStringLiteral("&Type:"));
    cboUnitType =
        DropDownList(frmFrameUnitType, QStringLiteral("cboUnitType"), QStringLiteral("Type"), kUnitTypes);
    lblFaction = RowLabel(frmFrameUnitType, QStringLiteral("lblFaction"), QStringLiteral("Fa&ction:"));
    cboFaction =
        DropDownList(frmFrameUnitType, QStringLiteral("cboFaction"), QStringLiteral("Faction"), kFactionList);
    lblUnitName = RowLabel(frmFrameUnitType, QStringLiteral("lblUnitName"), QStringLiteral("Unit &Name:"));
    txtUnitName = new QLineEdit(frmFrameUnitType);
    Name(*txtUnitName, QStringLiteral("txtUnitName"), QStringLiteral("Unit Name"));
    txtUnitName->setFont(QApplication::font());
    txtUnitName->setValidator(new SpacesForControlCharacters(txtUnitName));
    txtUnitName->installEventFilter(this);
    lblUDam = RowLabel(frmFrameUnitType, QStringLiteral("lblUDam"), QStringLiteral("Unit &Damage:"));
    cboUDam = DropDownList(frmFrameUnitType, QStringLiteral("cboUDam"), QStringLiteral("Unit Damage"),
                           kDamageLevels);
    Label2 = RowLabel(frmFrameUnitType, QStringLiteral("Label2"), QStringLiteral("Tech &Level:"));
    cboTechLvl = DropDownList(frmFrameUnitType, QStringLiteral("cboTechLvl"), QStringLiteral("Tech Level"),
                              kTechLevels);
    lblUnitType->setBuddy(cboUnitType);
    lblFaction->setBuddy(cboFaction);
    lblUnitName->setBuddy(txtUnitName);
    lblUDam->setBuddy(cboUDam);
    Label2->setBuddy(cboTechLvl);

    txtStatus = new QLabel(frmFrameUnitType);
    Name(*txtStatus, QStringLiteral("txtStatus"), QStringLiteral("Status"));
    txtStatus->setFont(QApplication::font());
    txtStatus->setAlignment(Qt::AlignCenter);
    txtStatus->setMinimumHeight(txtStatus->fontMetrics().height() + 4);
    QPalette red = txtStatus->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    txtStatus->setPalette(red);

    auto* rows = new QGridLayout(frmFrameUnitType);
    QLabel* const labels[] = {lblUnitType, lblFaction, lblUnitName, lblUDam, Label2};
    QWidget* const fields[] = {cboUnitType, cboFaction, txtUnitName, cboUDam, cboTechLvl};
    for (int row = 0; row < 5; ++row) {
        rows->addWidget(labels[row], row, 0);
        rows->addWidget(fields[row], row, 1);
    }
    rows->addWidget(txtStatus, 5, 0, 1, 2);
    rows->setColumnStretch(1, 1);
    rows->setColumnMinimumWidth(0, lblUDam->sizeHint().width() + 16);

    cmdGenerate = BigButton(central, QStringLiteral("cmdGenerate"), QStringLiteral("Generate Unit"));
    // QPushButton only honours "default" inside a dialog; keyPressEvent gives Enter its meaning here.
    cmdGenerate->setDefault(true);
    cmdPrint = BigButton(central, QStringLiteral("cmdPrint"), QStringLiteral("Print"));

    frmUnitSpecs = new QGroupBox(QStringLiteral("Specs"), central);
    Name(*frmUnitSpecs, QStringLiteral("frmUnitSpecs"), QStringLiteral("Specs"));
    frmUnitSpecs->setFont(BoldFont(9.75));
    List1 = new QListWidget(frmUnitSpecs);
    Name(*List1, QStringLiteral("List1"), QStringLiteral("Specs"));
    List1->setFont(RosterFont());
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setUniformItemSizes(true);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QFontMetrics roster(List1->font());
    List1->setMinimumSize(roster.horizontalAdvance(QString(kRosterColumns, QLatin1Char('M'))) +
                              List1->verticalScrollBar()->sizeHint().width() + 2 * List1->frameWidth(),
                          roster.lineSpacing() * kRosterRows);
    auto* specs = new QVBoxLayout(frmUnitSpecs);
    specs->addWidget(List1);

    PB1 = MakeProgressBar(central);
    Name(*PB1, QStringLiteral("PB1"), QStringLiteral("Progress"));
    Label1 = new QLabel(central);
    // Shows the seed of the roster generated last.
    Name(*Label1, QStringLiteral("Label1"), QStringLiteral("Seed"));
    Label1->setFont(BoldFont(9.75));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumHeight(Label1->fontMetrics().height());

    auto* layout = new QGridLayout(central);
    layout->addWidget(picLogo0, 0, 0, Qt::AlignCenter);
    layout->addWidget(frmFrameUnitType, 0, 1, 2, 1);
    layout->addWidget(picLogo1, 0, 2, Qt::AlignCenter);
    layout->addWidget(cmdGenerate, 1, 0);
    layout->addWidget(cmdPrint, 1, 2);
    layout->addWidget(frmUnitSpecs, 2, 0, 1, 3);
    layout->addWidget(PB1, 3, 0, 1, 3);
    layout->addWidget(Label1, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    const int sideWidth = std::max(cmdGenerate->sizeHint().width(), picLogo0->sizeHint().width()) + 24;
    layout->setColumnMinimumWidth(0, sideWidth);
    layout->setColumnMinimumWidth(2, sideWidth);

    setTabOrder(cboUnitType, cboFaction);
    setTabOrder(cboFaction, txtUnitName);
    setTabOrder(txtUnitName, cboUDam);
    setTabOrder(cboUDam, cboTechLvl);
    setTabOrder(cboTechLvl, cmdGenerate);
    setTabOrder(cmdGenerate, cmdPrint);
    setTabOrder(cmdPrint, List1);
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
    mnuGenerateSeed = item(file, "mnuGenerateSeed", QStringLiteral("Generate from &Seed\u2026"), none,
                           &frmMain::mnuGenerateSeed_Click);
    mnuGenerateSeed->setEnabled(false);
    file->addSeparator();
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
    mnuEnd = item(file, "mnuEnd", QStringLiteral("&Exit"),
                  QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} + standard(QKeySequence::Quit),
                  &frmMain::mnuEnd_Click);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    Name(*edit, QStringLiteral("mnuEdit"), QStringLiteral("Edit"));
    mnuCopy = item(edit, "mnuCopy", QStringLiteral("&Copy"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
                   &frmMain::mnuCopy_Click);
    mnuCopyAll = item(edit, "mnuCopyAll", QStringLiteral("Copy &All"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
                      &frmMain::mnuCopyAll_Click);
    edit->addSeparator();
    mnuClear = item(edit, "mnuClear", QStringLiteral("&Clear Unit"), {QKeySequence(Qt::Key_Delete)},
                    &frmMain::mnuClear_Click);
    mnuUndoClear =
        item(edit, "mnuUndoClear", QStringLiteral("&Undo Clear"),
             QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)} + standard(QKeySequence::Undo),
             &frmMain::mnuUndoClear_Click);
    mnuUndoClear->setEnabled(false);
    edit->addSeparator();
    QMenu* add = edit->addMenu(QStringLiteral("&Add"));
    Name(*add, QStringLiteral("mnuAdd"), QStringLiteral("Add"));
    mnuAddMech = item(add, "mnuAddMech", QStringLiteral("Add '&Mech"), {QKeySequence(Qt::CTRL | Qt::Key_M)},
                      &frmMain::mnuAddMech_Click);
    mnuAddVeh = item(add, "mnuAddVeh", QStringLiteral("Add &Vehicle"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
                     &frmMain::mnuAddVeh_Click);
    mnuAddFighter = item(add, "mnuAddFighter", QStringLiteral("Add &Aerospace Fighter"),
                         {QKeySequence(Qt::CTRL | Qt::Key_F)}, &frmMain::mnuAddFighter_Click);

    // A command of the menu bar itself, with no items under it.
    mnuAbout = menuBar()->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

void frmMain::Form_Load() {
    about_ = std::make_unique<frmAbout>();
    connect(about_.get(), &frmAbout::loadRequested, this, &frmMain::LoadStuff);
    connect(about_.get(), &frmAbout::aboutClosed, this, [this] { setEnabled(true); });
    about_->show();
}

void frmMain::LoadStuff() {
    QProgressBar& bar = about_->PB();
    LoadResult loaded = LoadDatabases(folders_, [&bar](double percent) { SetProgress(bar, percent); });
    tables_ = std::move(loaded.tables);
    index_ = std::make_unique<PickerIndex>(tables_);
    SetProgress(bar, 0);
    about_->markDatabasesLoaded();
    about_->hide();
    RestorePosition();
    show();

    QString text;
    if (!folders_.shipped) {
        text = QString::fromStdString(NotFoundMessage(folders_)) +
               QStringLiteral("\n\nThe program goes on without them.\n");
    }
    if (!loaded.problems.empty()) {
        text += QStringLiteral(
            "Some of the unit databases could not be read completely. The program goes on with the units "
            "that were read.\n");
        for (const LoadProblem& problem : loaded.problems) {
            text += QStringLiteral("\n") + QString::fromStdString(Describe(problem));
        }
    }
    if (!text.isEmpty()) ui_.message(this, kTitle, text, UiServices::Icon::Warning);
    RestoreSettings();
}

void frmMain::UpdateButtons() {
    cmdGenerate->setEnabled(
        CanGenerate(cboUnitType->currentText().toStdString(), cboFaction->currentText().toStdString(),
                    txtUnitName->text().toStdString(), cboUDam->currentText().toStdString(),
                    cboTechLvl->currentText().toStdString()));
    cmdPrint->setEnabled(false);
    if (List1->count() > 0) cmdPrint->setEnabled(true);
    mnuGenerateSeed->setEnabled(cmdGenerate->isEnabled());
    UpdateExportCommands();
}

void frmMain::cboUnitType_Click() { UpdateButtons(); }

void frmMain::cboFaction_Click() {
    UpdateButtons();
    for (const int position : FactionRulePositions(cboFaction->currentText().toStdString())) {
        cboTechLvl->setCurrentIndex(position);
    }
}

void frmMain::txtUnitName_Change() { UpdateButtons(); }

void frmMain::txtUnitName_Click() { UpdateButtons(); }

void frmMain::cboUDam_Click() { UpdateButtons(); }

void frmMain::cboTechLvl_Click() {
    UpdateButtons();
    const auto correction =
        CheckTechRules(cboFaction->currentText().toStdString(), cboTechLvl->currentText().toStdString());
    if (!correction) return;
    ui_.message(this, kTitle, QString::fromStdString(correction->message), UiServices::Icon::None);
    cboTechLvl->setCurrentIndex(correction->position);
}

Selections frmMain::CurrentSelections() const {
    return Selections{cboUnitType->currentText().toStdString(), cboFaction->currentText().toStdString(),
                      txtUnitName->text().toStdString(), cboUDam->currentText().toStdString(),
                      cboTechLvl->currentText().toStdString()};
}

void frmMain::cmdGenerate_Click() { GenerateWithSeed(Dice::FreshSeed()); }

void frmMain::mnuGenerateSeed_Click() {
    if (!cmdGenerate->isEnabled()) return;
    const std::optional<QString> answer = ui_.inputText(
        this, kTitle,
        QStringLiteral("Seed of the roster to generate (a whole number from 0 to %1):").arg(kMaxSeed),
        QString());
    if (!answer) return;
    const std::optional<std::uint64_t> seed = ParseSeed(answer->toStdString());
    if (!seed) {
        ui_.message(this, kTitle,
                    QStringLiteral("\"%1\" is not a seed. A seed is a whole number from 0 to %2.")
                        .arg(answer->trimmed(), QString::number(kMaxSeed)),
                    UiServices::Icon::Warning);
        return;
    }
    GenerateWithSeed(*seed);
}

void frmMain::GenerateWithSeed(std::uint64_t seed) {
    if (!index_) return;
    txtStatus->setText(kPleaseWait);
    // Paint the status text before the work starts; user input waits until the roster is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ForgetClearedRoster();
    List1->clear();
    cmdPrint->setEnabled(true);
    ShowGeneratedRoster(GenerateRoster(tables_, *index_, CurrentSelections(), seed, state_));
    Label1->setText(QStringLiteral("Seed %1").arg(seed));
    txtStatus->clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::cmdPrint_Click() { PrintRoster(); }

void frmMain::mnuLoad_Click() {
    const QString chosen = ui_.openFileName(this, RosterDialogStart(), kRosterFilter);
    if (chosen.isEmpty()) return;
    LoadRosterFile(chosen);
}

bool frmMain::LoadRosterFile(const QString& chosen) {
    rosterFileName_ = chosen;

    const QPointer<QWidget> focused = QApplication::focusWidget();
    setEnabled(false);
    const RosterReadResult read =
        ReadRoster(FilePath(chosen), [this](double percent) { SetProgress(*PB1, 0.75 * percent); });
    if (!read.error) {
        ShowRoster(read.lines);
        Label1->clear();
    }
    setEnabled(true);
    if (focused) focused->setFocus();
    SetProgress(*PB1, 0);

    if (read.error) {
        ui_.message(this, kTitle, QString::fromStdString(Describe(*read.error)), UiServices::Icon::Warning);
        return false;
    }
    cmdPrint->setEnabled(true);
    lastRoster_.reset();
    UpdateExportCommands();
    settings::StoreFolderOf("roster", chosen);
    settings::AddRecentRoster(chosen);
    UpdateRecentMenu();
    return true;
}

void frmMain::mnuSave_Click() { SaveRosterFile(); }

void frmMain::mnuFont_Click() {
    const std::optional<QString> answer =
        ui_.inputText(this, kTitle, QStringLiteral("Choose font size for the unit data box."), QString());
    const std::optional<double> size = answer ? ParseFontSize(answer->toStdString()) : std::nullopt;
    if (!size) {
        ui_.message(this, kTitle, QStringLiteral("That isn't a number!"), UiServices::Icon::None);
        return;
    }
    QFont font = List1->font();
    font.setPointSizeF(*size);
    font.setBold(false);
    List1->setFont(font);
    settings::StoreFontSize(*size);
}

void frmMain::mnuPrint_Click() { PrintRoster(); }

void frmMain::mnuPSetup_Click() { ui_.printerSetup(this, Printer()); }

void frmMain::mnuCopy_Click() { CopyLines(true); }

void frmMain::mnuCopyAll_Click() { CopyLines(false); }

void frmMain::mnuClear_Click() {
    // Clearing an empty list keeps the roster cleared before it.
    if (List1->count() > 0) {
        clearedLines_.clear();
        for (int i = 0; i < List1->count(); ++i) clearedLines_ << List1->item(i)->text();
        mnuUndoClear->setEnabled(true);
        clearedRoster_ = std::move(lastRoster_);
    }
    cmdPrint->setEnabled(false);
    List1->clear();
    lastRoster_.reset();
    UpdateExportCommands();
}

void frmMain::mnuUndoClear_Click() {
    if (!mnuUndoClear->isEnabled()) return;
    List1->clear();
    List1->addItems(clearedLines_);
    lastRoster_ = std::move(clearedRoster_);
    ForgetClearedRoster();
    cmdPrint->setEnabled(List1->count() > 0);
    UpdateExportCommands();
}

void frmMain::ForgetClearedRoster() {
    clearedLines_.clear();
    clearedRoster_.reset();
    mnuUndoClear->setEnabled(false);
}

std::vector<std::string> frmMain::RosterLines() const {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(List1->count()));
    for (int i = 0; i < List1->count(); ++i) lines.push_back(List1->item(i)->text().toStdString());
    return lines;
}

void frmMain::ShowRoster(const std::vector<std::string>& lines) {
    const size_t step = std::max<size_t>(1, lines.size() / 25);
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i % step == 0)
            SetProgress(*PB1, 75 + 25.0 * static_cast<double>(i) / static_cast<double>(lines.size()));
        items.append(FileLineText(lines[i]));
    }
    ForgetClearedRoster();
    List1->setUpdatesEnabled(false);
    List1->clear();
    List1->addItems(items);
    List1->setUpdatesEnabled(true);
    SetProgress(*PB1, 100);
}

void frmMain::CopyLines(bool selectedOnly) {
    const std::vector<std::string> lines = RosterLines();
    std::vector<bool> selected(lines.size(), !selectedOnly);
    if (selectedOnly) {
        for (const QModelIndex& index : List1->selectionModel()->selectedIndexes()) {
            selected[static_cast<size_t>(index.row())] = true;
        }
    }
    ui_.setClipboardText(QString::fromStdString(ClipboardText(lines, selected)));
}

QPrinter& frmMain::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void frmMain::PrintRoster() {
    QPrinter& printer = Printer();
    const std::vector<std::string> printout = PrintoutLines(RosterLines());
    // Without printers QPrinter falls back to PDF output with no file; only a file chosen in Printer Setup
    // makes that output usable.
    const bool toChosenFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (!toChosenFile && (printer.outputFormat() == QPrinter::PdfFormat || !ui_.printerAvailable())) {
        PrintToPdf(printout);
        return;
    }
    if (toChosenFile) {
        // A PDF file chosen in Printer Setup is saved like every other file.
        WritePdf(printer.outputFileName(), printout, false);
        return;
    }
    const bool printed =
        PrintLines(printer, printout, [this](double percent) { SetProgress(*PB1, percent); });
    SetProgress(*PB1, 0);
    if (printed) return;
    const QString problem =
        printer.outputFormat() == QPrinter::PdfFormat
            ? QStringLiteral("%1: cannot be written").arg(QDir::toNativeSeparators(printer.outputFileName()))
            : QStringLiteral("The printer \"%1\" cannot be started.").arg(printer.printerName());
    ui_.message(this, kTitle, QStringLiteral("The roster could not be printed.\n%1").arg(problem),
                UiServices::Icon::Warning);
}

bool frmMain::PrintToPdf(const std::vector<std::string>& printout) {
    const UiServices::Answer offer = ui_.ask(
        this, kTitle, QStringLiteral("No printer is available. Save the printout as a PDF file instead?"),
        UiServices::Buttons::YesNo, UiServices::Icon::Question, UiServices::Answer::Yes);
    if (offer != UiServices::Answer::Yes) return false;
    QString suggested = pdfFileName_;
    if (suggested.isEmpty() && !rosterFileName_.isEmpty()) {
        const QFileInfo roster(rosterFileName_);
        suggested = roster.dir().filePath(roster.completeBaseName() + QStringLiteral(".pdf"));
    }
    if (suggested.isEmpty()) suggested = settings::StoredFolder("pdf");
    const QString chosen = ui_.saveFileName(this, suggested, kPdfFilter);
    if (chosen.isEmpty()) return false;
    pdfFileName_ = chosen;

    return WritePdf(chosen, printout, true);
}

template <typename Write>
auto frmMain::SaveAskingForInPlace(const std::filesystem::path& file, Write write) {
    auto problem = write(WriteOptions{});
    if (!problem || !problem->inPlacePossible) return problem;
    const UiServices::Answer inPlace =
        ui_.ask(this, kTitle, QString::fromStdString(InPlaceQuestion(file)), UiServices::Buttons::YesNo,
                UiServices::Icon::Warning, UiServices::Answer::No);
    if (inPlace != UiServices::Answer::Yes) return problem;
    return write(WriteOptions{.inPlaceWhenFolderLocked = true});
}

bool frmMain::WritePdf(const QString& file, const std::vector<std::string>& printout, bool ownMargins) {
    // The PDF is made in memory and then saved like a roster, so that it gets the same protection: the old
    // file stays whole until the new one is complete and on disk.
    QByteArray bytes;
    bool made = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(Printer().resolution());
        pdf.setPageLayout(Printer().pageLayout());
        // A printer keeps to its own printable area; a PDF page needs margins of its own.
        if (ownMargins) pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setCreator(kTitle);
        made = PrintLines(pdf, printout, [this](double percent) { SetProgress(*PB1, percent); });
    }
    const std::filesystem::path path = FilePath(file);
    std::optional<WriteFailure> failure;
    if (made) {
        failure = SaveAskingForInPlace(path, [&](const WriteOptions& options) {
            return WriteFileDurably(
                path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), options);
        });
    }
    SetProgress(*PB1, 0);
    if (made && !failure) {
        settings::StoreFolderOf("pdf", file);
        return true;
    }
    const QString reason = failure
                               ? QString::fromStdString(Describe(*failure))
                               : QStringLiteral("%1: cannot be written").arg(QDir::toNativeSeparators(file));
    ui_.message(this, kTitle, QStringLiteral("The roster could not be printed.\n%1").arg(reason),
                UiServices::Icon::Warning);
    return false;
}

void frmMain::OpenAddDialog(AddMode mode) {
    if (add_ == nullptr) {
        // The dialog writes to the user's folder, which the loader reads after the shipped databases, so an
        // added unit is read at the next start and survives an update of the shipped files.
        add_ = new frmAdd(
            folders_.user, this,
            [this](const QString& title, const QString& text) {
                ui_.message(add_, title, text, UiServices::Icon::Warning);
            },
            this);
        add_->SetQuestion([this](const QString& title, const QString& text) {
            return ui_.ask(add_, title, text, UiServices::Buttons::YesNo, UiServices::Icon::Question,
                           UiServices::Answer::No) == UiServices::Answer::Yes;
        });
    }
    add_->OpenMode(mode);
}

void frmMain::mnuAddMech_Click() { OpenAddDialog(AddMode::Mech); }

void frmMain::mnuAddVeh_Click() { OpenAddDialog(AddMode::Vehicle); }

void frmMain::mnuAddFighter_Click() { OpenAddDialog(AddMode::Fighter); }

void frmMain::mnuAbout_Click() {
    setEnabled(false);
    // A window manager keeps it above this disabled window, where the user can always reach its "Ok".
    KeepAbove(*about_, *this);
    about_->setOwner(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

bool frmMain::SaveRosterFile() {
    const QString chosen = ui_.saveFileName(this, RosterDialogStart(), kRosterFilter);
    if (chosen.isEmpty()) return true;
    rosterFileName_ = chosen;
    const std::filesystem::path file = FilePath(chosen);
    const std::vector<std::string> lines = RosterLines();
    const std::optional<RosterFileError> error = SaveAskingForInPlace(file, [&](const WriteOptions& options) {
        return WriteRoster(
            file, lines, [this](double percent) { SetProgress(*PB1, percent); }, options);
    });
    SetProgress(*PB1, 0);
    if (!error) {
        settings::StoreFolderOf("roster", chosen);
        settings::AddRecentRoster(chosen);
        UpdateRecentMenu();
        return true;
    }
    ui_.message(this, kTitle, QString::fromStdString(Describe(*error)), UiServices::Icon::Warning);
    return false;
}

void frmMain::mnuEnd_Click() {
    if (List1->count() > 0) {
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
    if (quit == UiServices::Answer::Yes) ui_.quit();
}

void frmMain::Form_QueryUnload() { ui_.quit(); }

void frmMain::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    // The process ends as soon as this handler returns; the window stays until then, so that the program
    // is never left running without it should the quit not happen.
    event->ignore();
}

void frmMain::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (isVisible()) settings::StorePosition(pos());
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Enter anywhere in the window that does not take it itself presses the default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (cmdGenerate->isEnabled()) cmdGenerate->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtUnitName && event->type() == QEvent::MouseButtonPress) txtUnitName_Click();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace ostravane
