/*
 * Runs the Add dialog. The constructor creates every widget once. OpenMode then shows or hides
 * them for the unit kind and shows the dialog without blocking on it. OK gathers the controls into
 * a NewUnit through CurrentUnit and checks it with ValidateNewUnit, the year text and the
 * weight-class question. It then writes the unit with AddUserUnit and keeps the year apart with
 * SetUserYear. A refusal is sent back to its control through FieldWidget, which matches the
 * refusal's field name against the accessible names set in SetTabOrderAndNames. OpenMode disables
 * the main window and hideEvent enables it again.
 */
#include "app/frmAdd.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/QtText.h"
#include "database/UnitDatabase.h"
#include "editor/DatabaseRewrite.h"
#include "editor/UserFacts.h"
#include "setup/Resolution.h"

namespace ostravane {

namespace {

constexpr const char* kTypeAtCreation = "Combo1";
// Faction cells per row of the Availability grid; each cell takes every second grid row and
// column, so separator lines fit between cells.
constexpr int kGridColumns = 4;
// "IS 3050" is what Cancel selects; "IS3025" is what the dialog starts with.
constexpr int kTechAtCreation = 0;
constexpr int kTechAfterCancel = 1;

// The label is created without a parent; the layout it is added to gives it one. The buddy ties
// the label to its field.
QLabel* FieldLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QLineEdit* TextBox(const char* objectName) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

// The accessible name copies the caption; OpenMode copies it again for optIS whenever it changes
// that button's text.
QRadioButton* Option(const char* objectName, std::string_view caption) {
    auto* option = new QRadioButton(ToQString(caption));
    option->setObjectName(QString::fromLatin1(objectName));
    option->setAccessibleName(option->text());
    return option;
}

// Sunken separator drawn between the cells of the Availability grid.
QFrame* Line(QFrame::Shape shape) {
    auto* line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// Order matters: BuildLayout creates every widget that SetTabOrderAndNames and Form_Load
// dereference. The flags leave only a title bar and a close button; the dialog is not shown until
// OpenMode.
frmAdd::frmAdd(std::filesystem::path userFolder, std::optional<std::filesystem::path> shippedFolder,
               QWidget* mainWindow, MessageFn message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      userFolder_(std::move(userFolder)),
      shippedFolder_(std::move(shippedFolder)),
      mainWindow_(mainWindow),
      message_(std::move(message)) {
    setObjectName(QStringLiteral("frmAdd"));
    BuildLayout();
    SetTabOrderAndNames();
    Form_Load();
}

// The main window is enabled here only when the dialog is destroyed while still shown.
frmAdd::~frmAdd() {
    // When the main window owns the dialog it is being destroyed itself and must not be touched.
    if (mainWindow_ && isVisible() && !mainWindow_->isAncestorOf(this)) mainWindow_->setEnabled(true);
}

void frmAdd::BuildLayout() {
    fraMechName = new QGroupBox(QStringLiteral("Mech Info"));
    fraMechName->setObjectName(QStringLiteral("fraMechName"));
    txtCode = TextBox("txtCode");
    txtType = new QComboBox;
    txtType->setObjectName(QStringLiteral("txtType"));
    txtType->setEditable(true);
    // Typed texts are written to the file, not added to the list of types.
    txtType->setInsertPolicy(QComboBox::NoInsert);
    // The starting edit text is not one of these items; Form_Load sets it separately.
    for (const std::string_view type : kVehicleTypes) txtType->addItem(ToQString(type));
    txtMechName = TextBox("txtMechName");
    txtCV = TextBox("txtCV");
    txtTon2 = TextBox("txtTon2");
    txtYear = TextBox("txtYear");
    txtYear->setPlaceholderText(QStringLiteral("unknown"));
    lblCode = FieldLabel(QStringLiteral("Code"), txtCode);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblType = FieldLabel(QStringLiteral("Type"), txtType);
    lblType->setObjectName(QStringLiteral("lblType"));
    lblName = FieldLabel(QStringLiteral("Name"), txtMechName);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblCV = FieldLabel(QStringLiteral("Combat Value"), txtCV);
    lblCV->setObjectName(QStringLiteral("lblCV"));
    lblTonnage = FieldLabel(QStringLiteral("Tonnage"), txtTon2);
    lblTonnage->setObjectName(QStringLiteral("lblTonnage"));
    lblYear = FieldLabel(QStringLiteral("Year introduced"), txtYear);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    auto* infoGrid = new QGridLayout(fraMechName);
    // Code and Type share the first place; only one of them is shown at a time.
    infoGrid->addWidget(lblCode, 0, 0);
    infoGrid->addWidget(lblType, 0, 0);
    infoGrid->addWidget(txtCode, 1, 0);
    infoGrid->addWidget(txtType, 1, 0);
    infoGrid->addWidget(lblName, 0, 1);
    infoGrid->addWidget(txtMechName, 1, 1);
    infoGrid->addWidget(lblCV, 0, 2);
    infoGrid->addWidget(txtCV, 1, 2);
    infoGrid->addWidget(lblTonnage, 0, 3);
    infoGrid->addWidget(txtTon2, 1, 3);
    infoGrid->addWidget(lblYear, 0, 4);
    infoGrid->addWidget(txtYear, 1, 4);
    // Only the Name column takes extra width when the group grows.
    infoGrid->setColumnStretch(1, 2);

    fraAvail = new QGroupBox(QStringLiteral("Availability"));
    fraAvail->setObjectName(QStringLiteral("fraAvail"));
    auto* availGrid = new QGridLayout(fraAvail);
    for (std::size_t k = 0; k < kAvailabilityColumns; ++k) {
        const QString index = QString::number(k);
        auto* faction = new QLabel(ToQString(kAvailabilityLabels[k]));
        faction->setObjectName(QStringLiteral("txtFaction") + index);
        QFont factionFont = faction->font();
        factionFont.setPointSizeF(9.75);
        factionFont.setBold(true);
        faction->setFont(factionFont);
        faction->setAlignment(Qt::AlignCenter);

        auto* value = new QLabel;
        value->setObjectName(QStringLiteral("lblFCNum") + index);
        QFont valueFont = value->font();
        valueFont.setPointSizeF(12);
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignCenter);
        // Wide enough for two digits, so the cell keeps its width as the value changes.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00")));

        auto* bar = new QScrollBar(Qt::Vertical);
        bar->setObjectName(QStringLiteral("vsbFacNum") + index);
        bar->setRange(0, kMaxAvailability);
        bar->setSingleStep(1);
        // Both steps are 1, so every click on the bar moves the value by exactly one.
        bar->setPageStep(1);
        bar->setFixedHeight(value->sizeHint().height() * 2);
        bar->setFocusPolicy(Qt::StrongFocus);
        // The bar holds the value and the label only mirrors it. The label is the receiver, so the
        // connection ends when the label is destroyed.
        connect(bar, &QScrollBar::valueChanged, value,
                [value](int newValue) { value->setText(QString::number(newValue)); });

        auto* cell = new QGridLayout;
        cell->addWidget(faction, 0, 0, 1, 2);
        cell->addWidget(value, 1, 0);
        cell->addWidget(bar, 1, 1);
        // Cells go to even grid rows and columns, with separators on the odd ones. For example, k
        // = 5 gives row 1 and column 1, so the cell goes to (2, 2) with a vertical line at (2, 1).
        // No horizontal line is added, because one spans the row only when column is 0.
        const int row = static_cast<int>(k) / kGridColumns;
        const int column = static_cast<int>(k) % kGridColumns;
        availGrid->addLayout(cell, 2 * row, 2 * column);
        if (column > 0) availGrid->addWidget(Line(QFrame::VLine), 2 * row, 2 * column - 1);
        if (row > 0 && column == 0)
            availGrid->addWidget(Line(QFrame::HLine), 2 * row - 1, 0, 1, 2 * kGridColumns - 1);

        txtFaction[k] = faction;
        lblFCNum[k] = value;
        vsbFacNum[k] = bar;
    }

    // Index i must match TechChoices(UnitKind::Mech)[i]; CurrentUnit maps the checked button back
    // by that same index.
    static constexpr const char* kTechNames[] = {"optTech0", "optTech1", "optTech2", "optTech3", "optTech4"};
    const auto mechTech = TechChoices(UnitKind::Mech);
    fraMechTech2 = new QGroupBox(QStringLiteral("Mech Technology"));
    fraMechTech2->setObjectName(QStringLiteral("fraMechTech2"));
    auto* techGrid = new QGridLayout(fraMechTech2);
    for (std::size_t i = 0; i < optTech.size(); ++i) {
        optTech[i] = Option(kTechNames[i], mechTech[i].caption);
        // Inner Sphere levels in the left column, Clan levels in the right.
        const int column = i < 3 ? 0 : 1;
        // The left column uses row i and the right column row i - 3; for example, i = 4 lands in
        // row 1, column 1.
        techGrid->addWidget(optTech[i], static_cast<int>(i) - (column == 0 ? 0 : 3), column);
    }

    fraMechTech = new QGroupBox(QStringLiteral("Mech Technology"));
    fraMechTech->setObjectName(QStringLiteral("fraMechTech"));
    // Inner Sphere and Clan captions come from the vehicle list and the middle one from the
    // fighter list. OpenMode later replaces optIS's text with the current mode's caption.
    optIS = Option("optIS", TechChoices(UnitKind::Vehicle).front().caption);
    optIS3050 = Option("optIS3050", TechChoices(UnitKind::Aero)[1].caption);
    optClan = Option("optClan", TechChoices(UnitKind::Vehicle).back().caption);
    auto* sideBox = new QVBoxLayout(fraMechTech);
    sideBox->addWidget(optIS);
    sideBox->addWidget(optIS3050);
    sideBox->addWidget(optClan);
    sideBox->addStretch();

    // Buttons are in WeightClassChoices order; CurrentUnit relies on that order when it turns the
    // checked button into text.
    const auto classes = WeightClassChoices(UnitKind::Mech);
    fraMechTonnage = new QGroupBox(QStringLiteral("Mech Tonnage"));
    fraMechTonnage->setObjectName(QStringLiteral("fraMechTonnage"));
    optLight = Option("optLight", classes[0].caption);
    optMedium = Option("optMedium", classes[1].caption);
    optHeavy = Option("optHeavy", classes[2].caption);
    optAssault = Option("optAssault", classes[3].caption);
    auto* classGrid = new QGridLayout(fraMechTonnage);
    classGrid->addWidget(optLight, 0, 0);
    classGrid->addWidget(optMedium, 1, 0);
    classGrid->addWidget(optHeavy, 0, 1);
    classGrid->addWidget(optAssault, 1, 1);

    cmdComtinue = new QPushButton(QStringLiteral("OK"));
    cmdComtinue->setObjectName(QStringLiteral("cmdComtinue"));
    QFont okFont = cmdComtinue->font();
    okFont.setPointSizeF(13.5);
    cmdComtinue->setFont(okFont);
    // Enter in any field presses OK. Cancel is kept from becoming the default button when it takes
    // focus.
    cmdComtinue->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdComtinue, &QPushButton::clicked, this, &frmAdd::cmdComtinue_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdd::cmdCancel_Click);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdComtinue);
    buttons->addWidget(cmdCancel);

    auto* bottom = new QGridLayout;
    // The two technology frames share one place; each mode shows one of them.
    bottom->addWidget(fraMechTech2, 0, 0);
    bottom->addWidget(fraMechTech, 0, 0);
    bottom->addWidget(fraMechTonnage, 0, 1);
    bottom->addLayout(buttons, 0, 2);

    auto* page = new QVBoxLayout(this);
    page->addWidget(fraMechName);
    page->addWidget(fraAvail);
    page->addLayout(bottom);
    // SetFixedSize makes the dialog shrink and grow with the widgets OpenMode shows or hides; the
    // user cannot resize it.
    page->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAdd::SetTabOrderAndNames() {
    // Each field's accessible name is its label text. FieldWidget compares a refusal's field name
    // with these names, so the labels and the refusal fields must agree.
    for (const auto& [label, box] : {std::pair<QLabel*, QWidget*>{lblCode, txtCode},
                                     {lblType, txtType},
                                     {lblName, txtMechName},
                                     {lblCV, txtCV},
                                     {lblTonnage, txtTon2},
                                     {lblYear, txtYear}})
        box->setAccessibleName(label->text());
    // The bars are named after their factions. FieldWidget matches the caption text itself, not
    // the bar's name.
    for (std::size_t k = 0; k < kAvailabilityColumns; ++k) {
        vsbFacNum[k]->setAccessibleName(txtFaction[k]->text());
        vsbFacNum[k]->setAccessibleDescription(QStringLiteral("Availability, 0 to 6"));
        lblFCNum[k]->setAccessibleName(txtFaction[k]->text() + QStringLiteral(" value"));
    }
    cmdComtinue->setAccessibleName(cmdComtinue->text());
    cmdCancel->setAccessibleName(cmdCancel->text());

    // The chain runs top to bottom through both technology frames; Qt skips hidden and disabled
    // widgets when tabbing.
    std::vector<QWidget*> order = {txtCode, txtType, txtMechName, txtCV, txtTon2, txtYear};
    order.insert(order.end(), vsbFacNum.begin(), vsbFacNum.end());
    order.insert(order.end(), optTech.begin(), optTech.end());
    order.insert(order.end(), {optIS, optIS3050, optClan, optLight, optMedium, optHeavy, optAssault,
                               cmdComtinue, cmdCancel});
    // Linking each widget to the next fixes the whole chain in one pass.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Returns the controls to their starting state; it runs from the constructor and from closeEvent.
// It resets mode_ to Mech but leaves visibility to the next OpenMode.
void frmAdd::Form_Load() {
    mode_ = UnitKind::Mech;
    setWindowTitle(Caption());
    txtCode->clear();
    txtMechName->clear();
    txtCV->clear();
    txtTon2->clear();
    txtYear->clear();
    // No list entry is selected; the edit text alone carries the starting type.
    txtType->setCurrentIndex(-1);
    txtType->setEditText(QString::fromLatin1(kTypeAtCreation));
    for (std::size_t k = 0; k < kAvailabilityColumns; ++k) {
        vsbFacNum[k]->setValue(0);
        // Set by hand because setValue(0) emits nothing when a bar is already at 0, and a new
        // label starts empty.
        lblFCNum[k]->setText(QStringLiteral("0"));
    }
    optTech[kTechAtCreation]->setChecked(true);
    // Checks optIS in the side frame; the 'Mech buttons were set just above.
    SelectTech(0);
    optLight->setChecked(true);
}

// The title follows mode_, so it is set again wherever mode_ changes.
QString frmAdd::Caption() const { return ToQString(ModeCaption(mode_)); }

// Any choice above 1, or 1 in a two-choice mode, falls through to Clan; every call shown passes 0.
void frmAdd::SelectTech(int choice) {
    // A mode's technology choices run from Inner Sphere to Clan; a two-choice mode has no 3050 option.
    if (choice == 0)
        optIS->setChecked(true);
    else if (choice == 1 && TechChoices(mode_).size() == 3)
        optIS3050->setChecked(true);
    else
        optClan->setChecked(true);
}

void frmAdd::OpenMode(UnitKind mode) {
    if (mainWindow_) mainWindow_->setEnabled(false);
    // Disabling the main window also disables a dialog that it owns; a window may be enabled on its own.
    setEnabled(true);
    mode_ = mode;
    setWindowTitle(Caption());

    // Mech shows Code, the availability grid and the five technology buttons. Vehicle shows Type
    // in place of Code. Aero shows neither Code nor Type, hides Tonnage and disables Assault.
    const bool mech = mode == UnitKind::Mech;
    const bool vehicle = mode == UnitKind::Vehicle;
    const bool fighter = mode == UnitKind::Aero;
    lblCode->setVisible(mech);
    txtCode->setVisible(mech);
    lblType->setVisible(vehicle);
    txtType->setVisible(vehicle);
    lblTonnage->setVisible(!fighter);
    txtTon2->setVisible(!fighter);
    fraAvail->setVisible(mech);
    fraMechTech2->setVisible(mech);
    fraMechTech->setVisible(!mech);
    // Assault is only disabled. Checking Light below unchecks it, because the four buttons share
    // one parent and exclude each other.
    optAssault->setEnabled(!fighter);

    // A 'Mech's hidden side frame is filled from the vehicle list. The 3050 button appears only
    // when the list has three entries.
    const auto sideChoices = TechChoices(mech ? UnitKind::Vehicle : mode);
    optIS->setText(ToQString(sideChoices.front().caption));
    optIS->setAccessibleName(optIS->text());
    optIS3050->setVisible(sideChoices.size() == 3);
    SelectTech(0);
    optLight->setChecked(true);

    // show returns at once rather than blocking; it is the disabled main window that keeps the
    // user in the dialog.
    show();
    raise();
    activateWindow();
    txtMechName->clear();
    // Focus goes to the first field the mode shows.
    if (mech)
        txtCode->setFocus();
    else if (vehicle)
        txtType->setFocus();
    else
        txtMechName->setFocus();
}

// Reads the controls as they stand, untrimmed and unchecked; ValidateNewUnit does the checking and
// cmdComtinue_Click handles the year.
NewUnit frmAdd::CurrentUnit() const {
    NewUnit unit;
    unit.mode = mode_;
    unit.code = txtCode->text().toStdString();
    unit.name = txtMechName->text().toStdString();
    unit.combatValue = txtCV->text().toStdString();
    unit.tonnage = txtTon2->text().toStdString();
    // For an editable combo this is the edit text, so a typed type not in the list is used as
    // typed.
    unit.type = txtType->currentText().toStdString();
    for (std::size_t k = 0; k < kAvailabilityColumns; ++k) unit.availability[k] = vsbFacNum[k]->value();

    const std::array<QRadioButton*, 4> classes = {optLight, optMedium, optHeavy, optAssault};
    // If no button is checked, newWeightClass keeps its default value.
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i]->isChecked()) unit.newWeightClass = WeightClassChoices(UnitKind::Mech)[i].text;

    const auto choices = TechChoices(mode_);
    // A 'Mech uses the checked button's index into the choices. Other modes map optIS to the first
    // entry and optClan to the last. optIS3050 maps to the middle entry only when there are three.
    if (mode_ == UnitKind::Mech) {
        for (std::size_t i = 0; i < optTech.size(); ++i)
            if (optTech[i]->isChecked()) unit.newTech = choices[i].text;
    } else if (optIS->isChecked()) {
        unit.newTech = choices.front().text;
    } else if (optClan->isChecked()) {
        unit.newTech = choices.back().text;
    } else if (optIS3050->isChecked() && choices.size() == 3) {
        unit.newTech = choices[1].text;
    }
    return unit;
}

// Matches a text field by accessible name, a bar by faction caption, and the tonnage group's title
// to Light. It returns null otherwise, and ShowRefusal then only shows the message.
QWidget* frmAdd::FieldWidget(const std::string& field) const {
    const QString name = QString::fromStdString(field);
    for (QWidget* box :
         {static_cast<QWidget*>(txtCode), static_cast<QWidget*>(txtType), static_cast<QWidget*>(txtMechName),
          static_cast<QWidget*>(txtCV), static_cast<QWidget*>(txtTon2), static_cast<QWidget*>(txtYear)})
        if (box->accessibleName() == name) return box;
    for (std::size_t k = 0; k < kAvailabilityColumns; ++k)
        if (txtFaction[k]->text() == name) return vsbFacNum[k];
    if (name == fraMechTonnage->title()) return optLight;
    return nullptr;
}

void frmAdd::ShowRefusal(const AddRefusal& refusal) {
    if (message_) message_(Caption(), QString::fromStdString(refusal.message));
    if (QWidget* field = FieldWidget(refusal.field)) {
        field->setFocus();
        // Only line edits get their text selected; a combo, bar or radio button just takes focus.
        if (auto* box = qobject_cast<QLineEdit*>(field)) box->selectAll();
    }
}

// Checks run in order: unit validation, year format, weight class question, then the write. Any
// failure returns with the dialog open and nothing written. The year is stored only after the unit
// is.
void frmAdd::cmdComtinue_Click() {
    const NewUnit unit = CurrentUnit();
    if (const std::optional<AddRefusal> refusal = ValidateNewUnit(unit)) {
        ShowRefusal(*refusal);
        return;
    }
    // Checked before the record is written, so that a mistyped year does not leave a unit without one.
    const QString yearText = txtYear->text().trimmed();
    const std::optional<int> year = ParseYear(yearText.toStdString());
    // An empty year is allowed and stores nothing; a non-empty text that ParseYear rejects stops
    // here.
    if (!yearText.isEmpty() && !year) {
        // The field is the year label's text, which is txtYear's accessible name, so FieldWidget
        // focuses the year box.
        ShowRefusal({lblYear->text().toStdString(),
                     YearProblem(lblYear->text().toStdString(), yearText.toStdString())});
        return;
    }
    // A 'Mech outside its class is drawn for the wrong lances, so the user confirms it first.
    if (const std::optional<std::string> question = WeightClassQuestion(unit)) {
        // With no question function the answer counts as No. On No, focus moves to Tonnage so the
        // user can correct it.
        if (!question_ || !question_(Caption(), QString::fromStdString(*question))) {
            txtTon2->setFocus();
            txtTon2->selectAll();
            return;
        }
    }
    AddUnitResult result = AddUserUnit(userFolder_, shippedFolder_, unit);
    // Only the folder refuses the save: the file itself may be written over once the user agrees.
    if (result.problem && result.problem->inPlacePossible && question_ &&
        question_(Caption(), QString::fromStdString(InPlaceQuestion(result.problem->file)))) {
        // The retry's result replaces the first, so any refusal or problem it reports is handled
        // below.
        result =
            AddUserUnit(userFolder_, shippedFolder_, unit, WriteOptions{.inPlaceWhenFolderLocked = true});
    }
    if (result.refusal) {
        ShowRefusal(*result.refusal);
        return;
    }
    // A file problem is only reported; the dialog stays open with the user's entries.
    if (result.problem) {
        if (message_)
            message_(Caption(), QStringLiteral("The unit was not added.\n\n") +
                                    QString::fromStdString(Describe(*result.problem)));
        return;
    }
    // A failure to store the year does not undo the unit already written.
    if (year) SaveYear(unit, *year);
    // hide comes before the signal, so receivers find the dialog closed and the main window
    // enabled again by hideEvent.
    hide();
    emit unitAdded();
}

// The fact key is derived from the unit, tying the year to the record just written. Without a
// message function a problem passes silently.
void frmAdd::SaveYear(const NewUnit& unit, int year) {
    if (const std::optional<SaveProblem> problem =
            SetUserYear(userFolder_ / kUserFactsFile, FactKeyOf(unit), year);
        problem && message_) {
        message_(Caption(),
                 QStringLiteral("The unit was added, but its year of introduction was not kept.\n\n") +
                     QString::fromStdString(Describe(*problem)));
    }
}

// Hides first, then clears Code, Name, Combat Value, Year and availability. Tonnage, Type and
// mode_ keep their values.
void frmAdd::cmdCancel_Click() {
    hide();
    txtCode->clear();
    txtMechName->clear();
    txtCV->clear();
    txtYear->clear();
    for (std::size_t k = 0; k < kAvailabilityColumns; ++k) {
        vsbFacNum[k]->setValue(0);
        lblFCNum[k]->setText(QStringLiteral("0"));
    }
    optTech[kTechAfterCancel]->setChecked(true);
    optLight->setChecked(true);
    SelectTech(0);
}

// QDialog::reject is not called, so no rejected signal or result code is produced.
void frmAdd::reject() { cmdCancel_Click(); }

void frmAdd::closeEvent(QCloseEvent* event) {
    // The close box discards the dialog: the next opening starts from what it held at creation.
    event->accept();
    // A hide made by the program, so hideEvent enables the main window.
    hide();
    Form_Load();
}

// Only hides made by the program enable the main window; hides that come from the window system
// leave it as it is.
void frmAdd::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous() && mainWindow_) mainWindow_->setEnabled(true);
}

}  // namespace ostravane
