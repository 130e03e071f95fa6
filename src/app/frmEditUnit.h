#pragma once

#include <QDialog>
#include <array>
#include <optional>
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
    /// `year` is the unit's year of introduction, when it has one.
    frmEditUnit(const NewUnit& unit, std::optional<int> year, MessageFn message, QuestionFn question,
                QWidget* parent = nullptr);

    /// The values as they stand.
    NewUnit Unit() const;
    /// The year of introduction as it stands (nothing when the box is empty); valid once accepted.
    std::optional<int> Year() const;

    void accept() override;

  private:
    QWidget* FieldWidget(const std::string& field) const;

    UnitKind mode_;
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
    QLineEdit* txtYear = nullptr;
    QDialogButtonBox* cmdButtons = nullptr;
};

}  // namespace ostravane
