/*
 * Edits one existing unit in a dialog that builds only the fields its kind uses. Code and combat
 * value appear for 'Mechs and a type box for vehicles; tonnage appears for all but aerospace
 * fighters, weight class for all but vehicles, and availability spin boxes for 'Mechs only. Fields
 * that are not built stay null, and Unit() reads back only the ones that exist. accept() runs
 * three checks in order: ValidateNewUnit, the year, then WeightClassQuestion. On the first refusal
 * it reports, moves focus to the offending field found through FieldWidget, and keeps the dialog
 * open.
 */
#include "app/frmEditUnit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <span>
#include <vector>

#include "app/QtText.h"
#include "app/Widgets.h"
#include "setup/Resolution.h"

namespace ostravane {

namespace {

// The names the Add dialog's checks give the fields they refuse.
const QString kCode = QStringLiteral("Code");
// FieldWidget compares each of these strings with the field a refusal names. A string that differs
// from what the checks report leaves the focus where it was.
const QString kType = QStringLiteral("Type");
const QString kName = QStringLiteral("Name");
const QString kCombatValue = QStringLiteral("Combat Value");
const QString kTonnage = QStringLiteral("Tonnage");
// This key maps to cboClass, even though that field's caption on screen reads "Weight class";
// matching uses this string alone.
const QString kWeightClass = QStringLiteral("Mech Tonnage");
const QString kTechnology = QStringLiteral("Mech Technology");
const QString kYear = QStringLiteral("Year introduced");

// The trailing return gives an empty title for a value outside the three handled kinds.
QString Caption(UnitKind mode) {
    switch (mode) {
        case UnitKind::Mech:
            return QStringLiteral("Change 'Mech");
        case UnitKind::Vehicle:
            return QStringLiteral("Change Vehicle");
        case UnitKind::Aero:
            return QStringLiteral("Change Aerospace Fighter");
    }
    return {};
}

QLineEdit* TextBox(const char* objectName, const QString& accessibleName, const std::string& text) {
    // The box is created without a parent; adding it to the form layout, which ends up on the
    // dialog, reparents it.
    auto* box = new QLineEdit(QString::fromStdString(text));
    Name(*box, QString::fromLatin1(objectName), accessibleName);
    return box;
}

// The options' captions with their texts; a text that is no option is shown as it is, so that the checks
// name it and the user can see what to choose instead.
QComboBox* Options(const char* objectName, const QString& accessibleName, std::span<const AddChoice> choices,
                   const std::string& current) {
    auto* box = new QComboBox;
    Name(*box, QString::fromLatin1(objectName), accessibleName);
    // Each item shows the choice's caption but stores its text as item data. Unit() reads that
    // data back, not the caption.
    for (const AddChoice& choice : choices) box->addItem(ToQString(choice.caption), ToQString(choice.text));
    int at = box->findData(QString::fromStdString(current));
    // When the unit's current text matches no stored choice, it is put first as both caption and
    // data and selected. The unit then saves unchanged unless the user picks another option.
    if (at < 0) {
        box->insertItem(0, QString::fromStdString(current), QString::fromStdString(current));
        at = 0;
    }
    box->setCurrentIndex(at);
    return box;
}

}  // namespace

frmEditUnit::frmEditUnit(const NewUnit& unit, std::optional<int> year, MessageFn message, QuestionFn question,
                         QWidget* parent)
    : QDialog(parent), mode_(unit.mode), message_(std::move(message)), question_(std::move(question)) {
    setObjectName(QStringLiteral("frmEditUnit"));
    setWindowTitle(Caption(mode_));
    const bool mech = mode_ == UnitKind::Mech;
    const bool vehicle = mode_ == UnitKind::Vehicle;

    auto* fields = new QFormLayout;
    // Fields are collected in the order they are added, so the tab order below follows the order
    // on screen.
    std::vector<QWidget*> order;
    const auto add = [&](const QString& label, QWidget* field) {
        auto* caption = new QLabel(label);
        // The buddy lets the label's & access key move focus to its field.
        caption->setBuddy(field);
        fields->addRow(caption, field);
        order.push_back(field);
    };
    if (mech) {
        txtCode = TextBox("txtCode", kCode, unit.code);
        add(QStringLiteral("&Code:"), txtCode);
    }
    if (vehicle) {
        txtType = new QComboBox;
        Name(*txtType, QStringLiteral("txtType"), kType);
        txtType->setEditable(true);
        // The user may type a type that kVehicleTypes lacks; it is read back through currentText,
        // but typing never adds it to the list.
        txtType->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string_view type : kVehicleTypes) txtType->addItem(ToQString(type));
        // On an editable box this shows the unit's type even when it is not one of the listed
        // entries.
        txtType->setCurrentText(QString::fromStdString(unit.type));
        add(QStringLiteral("T&ype:"), txtType);
    }
    txtName = TextBox("txtName", kName, unit.name);
    add(QStringLiteral("&Name:"), txtName);
    if (mech) {
        txtCV = TextBox("txtCV", kCombatValue, unit.combatValue);
        add(QStringLiteral("Combat &Value:"), txtCV);
    }
    if (mode_ != UnitKind::Aero) {
        txtTonnage = TextBox("txtTonnage", kTonnage, unit.tonnage);
        add(QStringLiteral("&Tonnage:"), txtTonnage);
    }
    if (!vehicle) {
        cboClass = Options("cboClass", QStringLiteral("Weight class"), WeightClassChoices(mode_),
                           unit.newWeightClass);
        add(QStringLiteral("&Weight class:"), cboClass);
    }
    cboTech = Options("cboTech", QStringLiteral("Technology"), TechChoices(mode_), unit.newTech);
    add(QStringLiteral("Tec&hnology:"), cboTech);
    // Without a year the box starts empty and shows the "unknown" placeholder.
    txtYear = TextBox("txtYear", kYear, year ? std::to_string(*year) : std::string());
    txtYear->setPlaceholderText(QStringLiteral("unknown"));
    add(QStringLiteral("&Year introduced:"), txtYear);

    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    if (mech) {
        auto* availability = new QGroupBox(QStringLiteral("Availability (0 to 6)"));
        availability->setObjectName(QStringLiteral("fraAvail"));
        auto* grid = new QGridLayout(availability);
        // Spin boxes are laid out four to a row, each with its label in the column to its left.
        // For example, k = 5 gives row 5 / 4 = 1, label column 2 * (5 % 4) = 2, and spin box
        // column 3.
        for (size_t k = 0; k < kAvailabilityColumns; ++k) {
            auto* spin = new QSpinBox;
            const QString label = ToQString(kAvailabilityLabels[k]);
            Name(*spin, QStringLiteral("spnAvailability%1").arg(k), label);
            spin->setAccessibleDescription(QStringLiteral("Availability, 0 to 6"));
            spin->setRange(0, kMaxAvailability);
            spin->setValue(unit.availability[k]);
            auto* caption = new QLabel(label);
            caption->setBuddy(spin);
            const int row = static_cast<int>(k) / 4;
            const int column = 2 * (static_cast<int>(k) % 4);
            grid->addWidget(caption, row, column, Qt::AlignRight);
            grid->addWidget(spin, row, column + 1);
            // Only a 'Mech dialog fills spnAvailability; for other kinds the entries stay null,
            // and Unit and FieldWidget skip them.
            spnAvailability[k] = spin;
            order.push_back(spin);
        }
        page->addWidget(availability);
    }
    cmdButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    cmdButtons->setObjectName(QStringLiteral("cmdButtons"));
    QPushButton* ok = cmdButtons->button(QDialogButtonBox::Ok);
    Name(*ok, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    QPushButton* cancel = cmdButtons->button(QDialogButtonBox::Cancel);
    Name(*cancel, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    // OK runs the overridden accept() and its checks; Cancel closes without them.
    connect(cmdButtons, &QDialogButtonBox::accepted, this, &frmEditUnit::accept);
    connect(cmdButtons, &QDialogButtonBox::rejected, this, &frmEditUnit::reject);
    page->addWidget(cmdButtons);
    order.push_back(ok);
    order.push_back(cancel);
    // Each widget is chained to the next; the OK and Cancel buttons come last.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // The first field added takes focus: txtCode for a 'Mech, txtType for a vehicle, txtName for
    // an aerospace fighter.
    order.front()->setFocus();
}

NewUnit frmEditUnit::Unit() const {
    // A fresh NewUnit is built rather than a copy of the one passed in, so members that have no
    // field for this kind keep NewUnit's defaults.
    NewUnit unit;
    unit.mode = mode_;
    if (txtCode) unit.code = txtCode->text().toStdString();
    if (txtType) unit.type = txtType->currentText().toStdString();
    unit.name = txtName->text().toStdString();
    if (txtCV) unit.combatValue = txtCV->text().toStdString();
    if (txtTonnage) unit.tonnage = txtTonnage->text().toStdString();
    for (size_t k = 0; k < kAvailabilityColumns; ++k) {
        if (spnAvailability[k]) unit.availability[k] = spnAvailability[k]->value();
    }
    // Weight class and technology come from the selected item's data, that is the stored text,
    // never the caption shown.
    if (cboClass) unit.newWeightClass = cboClass->currentData().toString().toStdString();
    unit.newTech = cboTech->currentData().toString().toStdString();
    return unit;
}

// The text is parsed anew on each call.
std::optional<int> frmEditUnit::Year() const { return ParseYear(txtYear->text().toStdString()); }

QWidget* frmEditUnit::FieldWidget(const std::string& field) const {
    const QString name = QString::fromStdString(field);
    // A matched name can still yield null when this kind has no such field; for example, kCode in
    // a vehicle dialog returns the unset txtCode.
    if (name == kCode) return txtCode;
    if (name == kType) return txtType;
    if (name == kName) return txtName;
    if (name == kCombatValue) return txtCV;
    if (name == kTonnage) return txtTonnage;
    if (name == kWeightClass) return cboClass;
    if (name == kTechnology) return cboTech;
    if (name == kYear) return txtYear;
    for (size_t k = 0; k < kAvailabilityColumns; ++k) {
        // Availability fields are matched by their label text, and only when their spin box was
        // built.
        if (spnAvailability[k] && name == ToQString(kAvailabilityLabels[k])) return spnAvailability[k];
    }
    return nullptr;
}

void frmEditUnit::accept() {
    const NewUnit unit = Unit();
    // First check: the Add dialog's own rules for the values.
    if (const std::optional<AddRefusal> refusal = ValidateNewUnit(unit)) {
        // Without a message callback the refusal is silent, but the dialog still stays open.
        if (message_) message_(windowTitle(), QString::fromStdString(refusal->message));
        if (QWidget* field = FieldWidget(refusal->field)) {
            field->setFocus();
            // Only line edits get their text selected; combo boxes and spin boxes just take the
            // focus.
            if (auto* box = qobject_cast<QLineEdit*>(field)) box->selectAll();
        }
        return;
    }
    // The text is trimmed, so a box holding only spaces counts as empty and means an unknown year.
    // Any other text must parse as a year.
    if (const QString year = txtYear->text().trimmed(); !year.isEmpty() && !Year()) {
        if (message_)
            message_(windowTitle(),
                     QString::fromStdString(YearProblem(kYear.toStdString(), year.toStdString())));
        txtYear->setFocus();
        txtYear->selectAll();
        return;
    }
    if (const std::optional<std::string> question = WeightClassQuestion(unit, "Save")) {
        // When WeightClassQuestion returns a question, only a yes lets the save go ahead. A no, or
        // having no question callback at all, refuses and sends the focus to the tonnage.
        if (!question_ || !question_(windowTitle(), QString::fromStdString(*question))) {
            txtTonnage->setFocus();
            txtTonnage->selectAll();
            return;
        }
    }
    // Reached only after all three checks pass; the caller then reads Unit() and Year().
    QDialog::accept();
}

}  // namespace ostravane
