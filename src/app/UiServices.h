#pragma once

#include <QString>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace ostravane {

/// Everything that a window asks of the desktop: message boxes, the input box, the file dialogs, the printer
/// set-up dialog, the clipboard, the beep and ending the program. Windows receive it in their constructor;
/// tests hand in a scripted fake.
class UiServices {
  public:
    enum class Icon { None, Information, Warning, Question, Critical };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~UiServices() = default;

    /// A modal message box with a single OK button.
    virtual void message(QWidget* parent, const QString& title, const QString& text, Icon icon) = 0;

    /// A modal message box with a single OK button and `details` behind its "Show Details..." button, in a
    /// scrolling box of their own, for a text too long to show whole.
    virtual void messageWithDetails(QWidget* parent, const QString& title, const QString& text,
                                    const QString& details, Icon icon) = 0;

    /// A modal question; returns the button pressed. Closing the box counts as Cancel when the box has a
    /// Cancel button, otherwise as No.
    virtual Answer ask(QWidget* parent, const QString& title, const QString& text, Buttons buttons, Icon icon,
                       Answer defaultAnswer) = 0;

    /// The save-file dialog, opened on `fileName`; an empty text when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& fileName, const QString& filter) = 0;

    /// The open-file dialog, opened on `fileName`; an empty text when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& fileName, const QString& filter) = 0;

    /// An input box with one line of text; nothing when the user cancels.
    virtual std::optional<QString> inputText(QWidget* parent, const QString& title, const QString& prompt,
                                             const QString& text) = 0;

    /// Replaces the clipboard's content with `text` as plain text.
    virtual void setClipboardText(const QString& text) = 0;

    /// Whether the system offers at least one printer.
    virtual bool printerAvailable() = 0;

    /// The printer set-up dialog over `printer`; true when the user confirmed it, and `printer` then holds
    /// the choices made.
    virtual bool printerSetup(QWidget* parent, QPrinter& printer) = 0;

    /// Runs one of the program's own dialogs modally; returns its result (QDialog::Accepted or Rejected).
    virtual int runDialog(QDialog& dialog) = 0;

    /// The system beep.
    virtual void beep() = 0;

    /// Ends the program: the event loop stops once the running handler returns, whatever windows are open.
    virtual void quit() = 0;
};

}  // namespace ostravane
