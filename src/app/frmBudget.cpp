#include "app/frmBudget.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Widgets.h"

namespace ostravane {

namespace {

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

frmBudget::frmBudget(double minCombatValue, double maxCombatValue, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBudget"));
    setWindowTitle(QStringLiteral("Generate to Budget"));

    auto* intro = new QLabel(
        QStringLiteral("Generate rosters until one's total combat value lies between these two values."),
        this);
    Name(*intro, QStringLiteral("lblIntro"), intro->text());
    intro->setWordWrap(true);
    txtMinCV = Bound(this, QStringLiteral("txtMinCV"), QStringLiteral("Smallest total combat value"),
                     minCombatValue);
    txtMaxCV =
        Bound(this, QStringLiteral("txtMaxCV"), QStringLiteral("Largest total combat value"), maxCombatValue);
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
    fields->addRow(lblMinCV, txtMinCV);
    fields->addRow(lblMaxCV, txtMaxCV);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addWidget(cmdButtons);

    setTabOrder(txtMinCV, txtMaxCV);
    setTabOrder(txtMaxCV, cmdButtons);
    txtMinCV->setFocus();

    connect(cmdButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(cmdButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(txtMinCV, &QDoubleSpinBox::valueChanged, this, &frmBudget::UpdateOk);
    connect(txtMaxCV, &QDoubleSpinBox::valueChanged, this, &frmBudget::UpdateOk);
    UpdateOk();
}

double frmBudget::minCombatValue() const { return txtMinCV->value(); }

double frmBudget::maxCombatValue() const { return txtMaxCV->value(); }

void frmBudget::UpdateOk() {
    cmdButtons->button(QDialogButtonBox::Ok)->setEnabled(txtMinCV->value() <= txtMaxCV->value());
}

}  // namespace ostravane
