/*
 * Asks for a budget, starting from the last one: a measure and two bounds. budget() reads the
 * controls back into a Budget and takes the measure from the combo's item data. A change of
 * measure renames both bounds for screen readers and switches them between two decimals and whole
 * numbers. A change to either bound enables or disables OK.
 */
#include "app/frmBudget.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Widgets.h"

namespace ostravane {

namespace {

// Allows 0 to kLargest with two decimals; UpdateMeasure may lower the decimals later. The range is
// set before the value, so a stored value outside it is clamped.
QDoubleSpinBox* Bound(QWidget* parent, const QString& objectName, const QString& accessibleName,
                      double value) {
    auto* box = new QDoubleSpinBox(parent);
    Name(*box, objectName, accessibleName);
    box->setRange(0, frmBudget::kLargest);
    box->setDecimals(2);
    box->setValue(value);
    return box;
}

}  // namespace

frmBudget::frmBudget(const Budget& last, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBudget"));
    setWindowTitle(QStringLiteral("Generate to Budget"));

    auto* intro = new QLabel(
        QStringLiteral("Generate rosters until one's total lies between these two values: the combat value "
                       "the roster prints, or the whole force's battle value or point value."),
        this);
    Name(*intro, QStringLiteral("lblIntro"), intro->text());
    intro->setWordWrap(true);
    cboMeasure = new QComboBox(this);
    Name(*cboMeasure, QStringLiteral("cboMeasure"), QStringLiteral("Measure"));
    // Items follow kBudgetMeasures and carry the measure as data. The starting index uses the
    // measure's enum value as a position, which holds only while the list is in enum order.
    for (const BudgetMeasure measure : kBudgetMeasures) {
        QString text =
            QString::fromUtf8(MeasureName(measure).data(), static_cast<int>(MeasureName(measure).size()));
        // Only the first letter is capitalised for display; the item data still holds the measure.
        text[0] = text[0].toUpper();
        cboMeasure->addItem(text, static_cast<int>(measure));
    }
    cboMeasure->setCurrentIndex(static_cast<int>(last.measure));
    lblMeasure = new QLabel(QStringLiteral("&Measure:"), this);
    Name(*lblMeasure, QStringLiteral("lblMeasure"), QStringLiteral("Measure"));
    lblMeasure->setBuddy(cboMeasure);
    // No accessible name yet; UpdateMeasure gives both bounds names that include the measure.
    txtMinCV = Bound(this, QStringLiteral("txtMinCV"), QString(), last.minimum);
    txtMaxCV = Bound(this, QStringLiteral("txtMaxCV"), QString(), last.maximum);
    lblMinCV = new QLabel(QStringLiteral("&From:"), this);
    Name(*lblMinCV, QStringLiteral("lblMinCV"), QStringLiteral("From"));
    lblMinCV->setBuddy(txtMinCV);
    lblMaxCV = new QLabel(QStringLiteral("&To:"), this);
    Name(*lblMaxCV, QStringLiteral("lblMaxCV"), QStringLiteral("To"));
    lblMaxCV->setBuddy(txtMaxCV);

    cmdButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Name(*cmdButtons, QStringLiteral("cmdButtons"), QStringLiteral("Buttons"));
    Name(*cmdButtons->button(QDialogButtonBox::Ok), QStringLiteral("cmdOk"), QStringLiteral("OK"));
    Name(*cmdButtons->button(QDialogButtonBox::Cancel), QStringLiteral("cmdCancel"),
         QStringLiteral("Cancel"));

    auto* fields = new QFormLayout;
    fields->addRow(lblMeasure, cboMeasure);
    fields->addRow(lblMinCV, txtMinCV);
    fields->addRow(lblMaxCV, txtMaxCV);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addWidget(cmdButtons);

    setTabOrder(cboMeasure, txtMinCV);
    setTabOrder(txtMinCV, txtMaxCV);
    setTabOrder(txtMaxCV, cmdButtons);
    txtMinCV->setFocus();

    connect(cmdButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(cmdButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(txtMinCV, &QDoubleSpinBox::valueChanged, this, &frmBudget::UpdateOk);
    connect(txtMaxCV, &QDoubleSpinBox::valueChanged, this, &frmBudget::UpdateOk);
    connect(cboMeasure, &QComboBox::currentIndexChanged, this, &frmBudget::UpdateMeasure);
    // Called once by hand, because connecting does not fire for the starting values.
    UpdateMeasure();
    UpdateOk();
}

Budget frmBudget::budget() const {
    // The measure comes from the item data, not from the combo's index.
    return {txtMinCV->value(), txtMaxCV->value(),
            static_cast<BudgetMeasure>(cboMeasure->currentData().toInt())};
}

void frmBudget::UpdateMeasure() {
    const std::string_view name = MeasureName(budget().measure);
    const QString measure = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    txtMinCV->setAccessibleName(QStringLiteral("Smallest total %1").arg(measure));
    txtMaxCV->setAccessibleName(QStringLiteral("Largest total %1").arg(measure));
    // Battle and point values are whole numbers; the combat value has fractions.
    const int decimals = budget().measure == BudgetMeasure::CombatValue ? 2 : 0;
    txtMinCV->setDecimals(decimals);
    txtMaxCV->setDecimals(decimals);
}

void frmBudget::UpdateOk() {
    // Equal bounds are allowed: From 100 and To 100 leaves OK enabled, while From 101 disables it.
    cmdButtons->button(QDialogButtonBox::Ok)->setEnabled(txtMinCV->value() <= txtMaxCV->value());
}

}  // namespace ostravane
