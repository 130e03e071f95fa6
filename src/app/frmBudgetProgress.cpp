#include "app/frmBudgetProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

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
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog_);
    Name(*cancel, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    dialog_.setCancelButton(cancel);
    // The whole program waits for the search; only Cancel is open to the user.
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setRange(0, maxTries);
    dialog_.setLabelText(TriedText(0, maxTries));
    // Starts the dialog's clock: it shows itself once the search looks like taking more than this.
    dialog_.setMinimumDuration(500);
    dialog_.setValue(0);
    sinceRefresh_.start();
}

bool frmBudgetProgress::Report(int tries) {
    if (sinceRefresh_.elapsed() >= kRefreshMilliseconds) {
        sinceRefresh_.restart();
        dialog_.setLabelText(TriedText(tries, dialog_.maximum()));
        dialog_.setValue(tries);
        // Until the dialog is up and blocks the main window, a click there must wait: it could start another
        // roster in the middle of this search.
        QCoreApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
    }
    return !dialog_.wasCanceled();
}

}  // namespace ostravane
