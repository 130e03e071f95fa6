#pragma once

#include <QProgressDialog>
#include <atomic>
#include <functional>

#include "budget/Budget.h"

namespace ostravane {

/// The progress window of File > Generate to Budget, with a Cancel button. The search runs on a thread of
/// its own while this window counts its rosters; it appears once the search looks like taking longer than a
/// moment, keeps the rest of the program from input while it is open, and Cancel or its close control stop
/// the search within one roster.
class frmBudgetProgress {
  public:
    frmBudgetProgress(QWidget* parent, int maxTries);

    /// Runs `search` on another thread, handing it the progress function to pass on to GenerateToBudget,
    /// and returns its result once it is over. `search` must not touch the windows.
    BudgetResult Run(const std::function<BudgetResult(const BudgetProgress&)>& search);

    static constexpr int kRefreshMilliseconds = 25;

  private:
    void Show(int tries);

    QProgressDialog dialog_;
    std::atomic<int> tries_{0};
    std::atomic<bool> stop_{false};
};

}  // namespace ostravane
