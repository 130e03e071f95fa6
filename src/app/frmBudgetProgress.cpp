#include "app/frmBudgetProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <thread>
#include <utility>

#include "app/Widgets.h"

namespace ostravane {

namespace {

QString TriedText(int tries, int maxTries) {
    return QStringLiteral("Looking for a roster within the budget\u2026\n%1 of %2 rosters tried")
        .arg(QLocale().toString(tries), QLocale().toString(maxTries));
}

}  // namespace

frmBudgetProgress::frmBudgetProgress(QWidget* parent, int maxTries) : dialog_(parent) {
    Name(dialog_, QStringLiteral("frmBudgetProgress"), QStringLiteral("Generate to Budget"));
    dialog_.setWindowTitle(QStringLiteral("Generate to Budget"));
    auto* label = new QLabel(&dialog_);
    // Read by its text, which counts the rosters tried.
    label->setObjectName(QStringLiteral("lblTried"));
    dialog_.setLabel(label);
    auto* bar = new QProgressBar(&dialog_);
    Name(*bar, QStringLiteral("PB"), QStringLiteral("Rosters tried"));
    dialog_.setBar(bar);
    // The dialog's own Cancel button, named: a button of ours put in its place would add a second Escape
    // shortcut beside the one the dialog made for its own, and two shortcuts on one key make Qt ignore both.
    dialog_.setCancelButtonText(QStringLiteral("Cancel"));
    if (auto* cancel = dialog_.findChild<QPushButton*>()) {
        Name(*cancel, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    }
    // Whatever ends the window (Cancel, the close control) stops the search.
    QObject::connect(&dialog_, &QProgressDialog::canceled, &dialog_, [this] { stop_ = true; });
    QObject::connect(&dialog_, &QDialog::rejected, &dialog_, [this] { stop_ = true; });
    // The whole program waits for the search; only Cancel is open to the user.
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setRange(0, maxTries);
    dialog_.setLabelText(TriedText(0, maxTries));
    // Starts the dialog's clock: it shows itself once the search looks like taking more than this.
    dialog_.setMinimumDuration(500);
    dialog_.setValue(0);
}

void frmBudgetProgress::Show(int tries) {
    const bool wasVisible = dialog_.isVisible();
    dialog_.setLabelText(TriedText(tries, dialog_.maximum()));
    // Never the maximum, which would close the window before the search is over.
    dialog_.setValue(std::min(tries, dialog_.maximum() - 1));
    if (!wasVisible && dialog_.isVisible()) {
        // Keys go to the active window; the main window, blocked by this one, would drop them.
        dialog_.raise();
        dialog_.activateWindow();
    }
}

BudgetResult frmBudgetProgress::Run(const std::function<BudgetResult(const BudgetProgress&)>& search) {
    BudgetResult result;
    std::atomic<bool> done{false};
    // Wakes the loop below at least this often, to count the rosters and to see the search end.
    QTimer tick;
    tick.start(kRefreshMilliseconds);
    std::thread worker([&] {
        result = search([this](int tries) {
            tries_.store(tries, std::memory_order_relaxed);
            return !stop_.load(std::memory_order_relaxed);
        });
        done = true;
    });
    while (!done) {
        Show(tries_.load(std::memory_order_relaxed));
        // Until the window is up and blocks the main window, a click there must wait: it could start another
        // roster in the middle of this search.
        const QEventLoop::ProcessEventsFlags flags =
            dialog_.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
        QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    tick.stop();
    dialog_.hide();
    return result;
}

}  // namespace ostravane
