/*
 * Declares the UiServices implementation that shows real Qt dialogs and uses the system clipboard,
 * printers and application object. Every member overrides the UiServices interface, so code that
 * holds a UiServices reference can run against another implementation in its place.
 */
#pragma once

#include "app/UiServices.h"

namespace ostravane {

/// The real desktop: QMessageBox, QFileDialog, QInputDialog, QPrintDialog, QDialog::exec, the system
/// clipboard, QApplication::beep and QCoreApplication::quit.
class QtUiServices : public UiServices {
  public:
    void message(QWidget* parent, const QString& title, const QString& text, Icon icon) override;
    void messageWithDetails(QWidget* parent, const QString& title, const QString& text,
                            const QString& details, Icon icon) override;
    // Returns the button pressed. Escape answers No, or Cancel when that button is offered.
    Answer ask(QWidget* parent, const QString& title, const QString& text, Buttons buttons, Icon icon,
               Answer defaultAnswer) override;
    QString saveFileName(QWidget* parent, const QString& fileName, const QString& filter) override;
    QString openFileName(QWidget* parent, const QString& fileName, const QString& filter) override;
    std::optional<QString> inputText(QWidget* parent, const QString& title, const QString& prompt,
                                     const QString& text) override;
    void setClipboardText(const QString& text) override;
    bool printerAvailable() override;
    bool printerSetup(QWidget* parent, QPrinter& printer) override;
    int runDialog(QDialog& dialog) override;
    void beep() override;
    void quit() override;
};

}  // namespace ostravane
