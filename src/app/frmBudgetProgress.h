#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>

namespace ostravane {

/// The progress window of File > Generate to Budget, with a Cancel button. It appears once the search looks
/// like taking longer than a moment, and keeps the rest of the program from input while it is open. Hand
/// Report to the search: it answers false once the user pressed Cancel.
class frmBudgetProgress {
  public:
    frmBudgetProgress(QWidget* parent, int maxTries);

    /// Shows `tries` of the most tries and lets the window system's events through, at most every
    /// kRefreshMilliseconds, so that Cancel is seen within that time and a roster; false once cancelled.
    bool Report(int tries);

    static constexpr int kRefreshMilliseconds = 25;

  private:
    QProgressDialog dialog_;
    QElapsedTimer sinceRefresh_;
};

}  // namespace ostravane
