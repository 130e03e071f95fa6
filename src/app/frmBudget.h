#pragma once

#include <QDialog>

class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;

namespace ostravane {

/// File > Generate to Budget: the two bounds of the force's total combat value. OK is enabled only while the
/// smallest value is not above the largest.
class frmBudget : public QDialog {
    Q_OBJECT

  public:
    frmBudget(double minCombatValue, double maxCombatValue, QWidget* parent = nullptr);

    double minCombatValue() const;
    double maxCombatValue() const;

    /// The largest value either bound takes.
    static constexpr double kLargest = 1e7;

  private:
    void UpdateOk();

    QLabel* lblMinCV = nullptr;
    QDoubleSpinBox* txtMinCV = nullptr;
    QLabel* lblMaxCV = nullptr;
    QDoubleSpinBox* txtMaxCV = nullptr;
    QDialogButtonBox* cmdButtons = nullptr;
};

}  // namespace ostravane
