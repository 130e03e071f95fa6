#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "app/UiServices.h"

class QPrinter;

namespace ostravane::testing {

/// Stands in for the desktop: writes every request into `log` as one line of text and hands back scripted
/// answers. A question without a scripted answer is logged as "UNEXPECTED" and answered with its default.
class FakeUi : public UiServices {
  public:
    QStringList log;
    std::deque<Answer> answers;
    std::deque<QString> fileNames;
    /// Answers of the input box; a null QString stands for Cancel.
    std::deque<QString> inputs;
    /// The details behind "Show Details..." of each message that had them.
    QStringList details;
    /// Runs while a message box would be open.
    std::function<void()> whileMessageOpen;
    /// What the window last put on the clipboard; a null QString until then.
    QString clipboard;
    /// Whether the desktop offers a printer.
    bool printerInstalled = false;
    /// What the user picks in the printer set-up dialog; when unset, the dialog is cancelled.
    std::function<void(QPrinter&)> choosePrinter;
    /// Fills in and closes the program's own dialogs, in turn; a dialog with none left is cancelled.
    std::deque<std::function<int(QDialog&)>> dialogs;

    static QString Describe(Icon icon) {
        switch (icon) {
            case Icon::None:
                return QStringLiteral("no icon");
            case Icon::Information:
                return QStringLiteral("information");
            case Icon::Warning:
                return QStringLiteral("warning");
            case Icon::Question:
                return QStringLiteral("question");
            case Icon::Critical:
                return QStringLiteral("critical");
        }
        return {};
    }
    static QString Describe(Buttons buttons) {
        switch (buttons) {
            case Buttons::Ok:
                return QStringLiteral("Ok");
            case Buttons::YesNo:
                return QStringLiteral("Yes/No");
            case Buttons::YesNoCancel:
                return QStringLiteral("Yes/No/Cancel");
        }
        return {};
    }
    static QString Describe(Answer answer) {
        switch (answer) {
            case Answer::Ok:
                return QStringLiteral("Ok");
            case Answer::Yes:
                return QStringLiteral("Yes");
            case Answer::No:
                return QStringLiteral("No");
            case Answer::Cancel:
                return QStringLiteral("Cancel");
        }
        return {};
    }

    void message(QWidget*, const QString& title, const QString& text, Icon icon) override {
        log << QStringLiteral("message [%1] %2: %3").arg(Describe(icon), title, text);
        if (whileMessageOpen) whileMessageOpen();
    }

    /// Logged as a message; the details go to `details`.
    void messageWithDetails(QWidget* parent, const QString& title, const QString& text, const QString& more,
                            Icon icon) override {
        details << more;
        message(parent, title, text, icon);
    }

    Answer ask(QWidget*, const QString& title, const QString& text, Buttons buttons, Icon icon,
               Answer defaultAnswer) override {
        log << QStringLiteral("ask [%1, %2, default %3] %4: %5")
                   .arg(Describe(icon), Describe(buttons), Describe(defaultAnswer), title, text);
        return Next(answers, defaultAnswer);
    }

    QString saveFileName(QWidget*, const QString& fileName, const QString& filter) override {
        log << QStringLiteral("save dialog [%1] at '%2'").arg(filter, fileName);
        return Next(fileNames, QString());
    }

    QString openFileName(QWidget*, const QString& fileName, const QString& filter) override {
        log << QStringLiteral("open dialog [%1] at '%2'").arg(filter, fileName);
        return Next(fileNames, QString());
    }

    std::optional<QString> inputText(QWidget*, const QString& title, const QString& prompt,
                                     const QString& text) override {
        log << QStringLiteral("input %1: %2 [%3]").arg(title, prompt, text);
        const QString answer = Next(inputs, QString());
        if (answer.isNull()) return std::nullopt;
        return answer;
    }

    void setClipboardText(const QString& text) override {
        log << QStringLiteral("clipboard");
        clipboard = text;
    }

    bool printerAvailable() override { return printerInstalled; }

    bool printerSetup(QWidget*, QPrinter& printer) override {
        log << QStringLiteral("printer setup");
        if (!choosePrinter) return false;
        choosePrinter(printer);
        return true;
    }

    int runDialog(QDialog& dialog) override {
        log << QStringLiteral("dialog %1").arg(dialog.objectName());
        const auto answer = Next(dialogs, std::function<int(QDialog&)>());
        return answer ? answer(dialog) : QDialog::Rejected;
    }

    void beep() override { log << QStringLiteral("beep"); }

    void quit() override { log << QStringLiteral("quit"); }

  private:
    template <typename T>
    T Next(std::deque<T>& queue, T fallback) {
        if (queue.empty()) {
            log << QStringLiteral("UNEXPECTED");
            return fallback;
        }
        T next = std::move(queue.front());
        queue.pop_front();
        return next;
    }
};

}  // namespace ostravane::testing
