#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "app/frmAdd.h"
#include "editor/NewUnit.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

namespace ostravane {

/// Changes one of the user's own units: the fields of the Add dialog for its kind, filled with the unit's
/// values. OK is accepted only once the values pass the Add dialog's checks (and, for a 'Mech outside its
/// weight class, the user agrees); the caller then writes the unit.
class frmEditUnit : public QDialog {
    Q_OBJECT

  public:
    frmEditUnit(const NewUnit& unit, MessageFn message, QuestionFn question, QWidget* parent = nullptr);

    /// The values as they stand.
    NewUnit Unit() const;

    void accept() override;

  private:
    QWidget* FieldWidget(const std::string& field) const;

    AddMode mode_;
    MessageFn message_;
    QuestionFn question_;
    QLineEdit* txtCode = nullptr;
    QComboBox* txtType = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtCV = nullptr;
    QLineEdit* txtTonnage = nullptr;
    std::array<QSpinBox*, kAvailabilityColumns> spnAvailability{};
    QComboBox* cboClass = nullptr;
    QComboBox* cboTech = nullptr;
    QDialogButtonBox* cmdButtons = nullptr;
};

}  // namespace ostravane
