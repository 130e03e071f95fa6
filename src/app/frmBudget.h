#pragma once

#include <QDialog>

#include "budget/Budget.h"

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;

namespace ostravane {

/// File > Generate to Budget: the measure (combat value, battle value or point value) and its two bounds. OK
/// is enabled only while the smallest value is not above the largest.
class frmBudget : public QDialog {
    Q_OBJECT

  public:
    explicit frmBudget(const Budget& last, QWidget* parent = nullptr);

    Budget budget() const;

    /// The largest value either bound takes.
    static constexpr double kLargest = 1e7;

  private:
    void UpdateOk();
    void UpdateMeasure();

    QLabel* lblMeasure = nullptr;
    QComboBox* cboMeasure = nullptr;

    QLabel* lblMinCV = nullptr;
    QDoubleSpinBox* txtMinCV = nullptr;
    QLabel* lblMaxCV = nullptr;
    QDoubleSpinBox* txtMaxCV = nullptr;
    QDialogButtonBox* cmdButtons = nullptr;
};

}  // namespace ostravane
