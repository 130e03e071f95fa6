/*
 * Implements the desktop UiServices by turning its icon, button and answer enums into QMessageBox
 * values and running modal Qt dialogs, each of which blocks until it is closed. The ToQt helpers
 * translate only into Qt, and ask translates the pressed button back into an Answer. File names,
 * input text and printer settings come straight from Qt's static dialogs, with cancelling mapped
 * to an empty string, nullopt or false.
 */
#include "app/QtUiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

namespace ostravane {

namespace {

// Icon::None, and any value the switch does not list, falls through to NoIcon.
QMessageBox::Icon ToQt(UiServices::Icon icon) {
    switch (icon) {
        case UiServices::Icon::Information:
            return QMessageBox::Information;
        case UiServices::Icon::Warning:
            return QMessageBox::Warning;
        case UiServices::Icon::Question:
            return QMessageBox::Question;
        case UiServices::Icon::Critical:
            return QMessageBox::Critical;
        case UiServices::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Answer::Ok, and any value the switch does not list, becomes QMessageBox::Ok.
QMessageBox::StandardButton ToQt(UiServices::Answer answer) {
    switch (answer) {
        case UiServices::Answer::Yes:
            return QMessageBox::Yes;
        case UiServices::Answer::No:
            return QMessageBox::No;
        case UiServices::Answer::Cancel:
            return QMessageBox::Cancel;
        case UiServices::Answer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

void QtUiServices::message(QWidget* parent, const QString& title, const QString& text, Icon icon) {
    QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtUiServices::messageWithDetails(QWidget* parent, const QString& title, const QString& text,
                                      const QString& details, Icon icon) {
    QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

UiServices::Answer QtUiServices::ask(QWidget* parent, const QString& title, const QString& text,
                                     Buttons buttons, Icon icon, Answer defaultAnswer) {
    // Buttons::Ok keeps these starting values: a single Ok button, which Escape also presses.
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    // Escape picks the declining choice: No for a Yes/No box, and Cancel when Cancel is offered.
    switch (buttons) {
        case Buttons::YesNo:
            standard = QMessageBox::Yes | QMessageBox::No;
            escape = QMessageBox::No;
            break;
        case Buttons::YesNoCancel:
            standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
        case Buttons::Ok:
            break;
    }
    QMessageBox box(ToQt(icon), title, text, standard, parent);
    // The default answer only sets the highlighted button that Enter presses; Escape follows the
    // escape button set next.
    box.setDefaultButton(ToQt(defaultAnswer));
    box.setEscapeButton(escape);
    // For a box built from standard buttons, exec returns the StandardButton value that was
    // pressed.
    const int pressed = box.exec();
    switch (pressed) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Ok:
            return Answer::Ok;
        default:
            break;
    }
    // Any other result counts as declining: Cancel when the box offered it, otherwise No, even for
    // an Ok-only box.
    return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
}

QString QtUiServices::saveFileName(QWidget* parent, const QString& fileName, const QString& filter) {
    // The empty caption leaves the title to Qt, and `fileName` preselects the name and folder. An
    // empty result means the user cancelled.
    return QFileDialog::getSaveFileName(parent, QString(), fileName, filter);
}

QString QtUiServices::openFileName(QWidget* parent, const QString& fileName, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), fileName, filter);
}

std::optional<QString> QtUiServices::inputText(QWidget* parent, const QString& title, const QString& prompt,
                                               const QString& text) {
    // `ok` separates cancelling from accepting an empty field: cancelling gives nullopt, while
    // accepting an empty field gives an empty string.
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, text, &ok);
    if (!ok) return std::nullopt;
    return answer;
}

void QtUiServices::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// True when the system lists at least one printer, so callers can check before opening a print
// dialog.
bool QtUiServices::printerAvailable() { return !QPrinterInfo::availablePrinters().isEmpty(); }

int QtUiServices::runDialog(QDialog& dialog) { return dialog.exec(); }

// The dialog edits `printer` in place. The result is true only when the user accepts.
bool QtUiServices::printerSetup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    // Printing always prints the whole roster, so the dialog offers no choice of pages.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

void QtUiServices::beep() { QApplication::beep(); }

// exit() and not quit(): quit() first asks every window to close and gives up when one refuses, which
// would leave the program running with no main window.
void QtUiServices::quit() { QCoreApplication::exit(0); }

}  // namespace ostravane
