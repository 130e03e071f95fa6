// The main window's printing: the printer, its setup, and a PDF file when there is no printer.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include "app/RosterPrinter.h"
#include "app/UiServices.h"
#include "app/Widgets.h"
#include "app/WindowSettings.h"
#include "app/frmMain.h"
#include "app/frmMainShared.h"
#include "data/Loader.h"
#include "fileio/DurableWrite.h"
#include "roster/RosterText.h"

namespace ostravane {

void frmMain::cmdPrint_Click() { PrintRoster(); }

void frmMain::mnuPrint_Click() { PrintRoster(); }

void frmMain::mnuPSetup_Click() { ui_.printerSetup(this, Printer()); }

QPrinter& frmMain::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void frmMain::PrintRoster() {
    QPrinter& printer = Printer();
    const std::vector<std::string> printout = PrintoutLines(LinesWithCode());
    // Without printers QPrinter falls back to PDF output with no file; only a file chosen in Printer Setup
    // makes that output usable.
    const bool toChosenFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (!toChosenFile && (printer.outputFormat() == QPrinter::PdfFormat || !ui_.printerAvailable())) {
        PrintToPdf(printout);
        return;
    }
    if (toChosenFile) {
        // A PDF file chosen in Printer Setup is saved like every other file.
        WritePdf(printer.outputFileName(), printout, false);
        return;
    }
    const bool printed =
        PrintLines(printer, printout, [this](double percent) { SetProgress(*progressBar, percent); });
    SetProgress(*progressBar, 0);
    if (printed) return;
    const QString problem =
        printer.outputFormat() == QPrinter::PdfFormat
            ? QStringLiteral("%1: cannot be written").arg(QDir::toNativeSeparators(printer.outputFileName()))
            : QStringLiteral("The printer \"%1\" cannot be started.").arg(printer.printerName());
    ui_.message(this, kTitle, QStringLiteral("The roster could not be printed.\n%1").arg(problem),
                UiServices::Icon::Warning);
}

bool frmMain::PrintToPdf(const std::vector<std::string>& printout) {
    const UiServices::Answer offer = ui_.ask(
        this, kTitle, QStringLiteral("No printer is available. Save the printout as a PDF file instead?"),
        UiServices::Buttons::YesNo, UiServices::Icon::Question, UiServices::Answer::Yes);
    if (offer != UiServices::Answer::Yes) return false;
    QString suggested = pdfFileName_;
    if (suggested.isEmpty() && !rosterFileName_.isEmpty()) {
        const QFileInfo roster(rosterFileName_);
        suggested = roster.dir().filePath(roster.completeBaseName() + QStringLiteral(".pdf"));
    }
    if (suggested.isEmpty()) suggested = settings::StoredFolder("pdf");
    const QString chosen = ui_.saveFileName(this, suggested, kPdfFilter);
    if (chosen.isEmpty()) return false;
    pdfFileName_ = chosen;

    return WritePdf(chosen, printout, true);
}

bool frmMain::WritePdf(const QString& file, const std::vector<std::string>& printout, bool ownMargins) {
    // The PDF is made in memory and then saved like a roster, so that it gets the same protection: the old
    // file stays whole until the new one is complete and on disk.
    QByteArray bytes;
    bool made = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(Printer().resolution());
        pdf.setPageLayout(Printer().pageLayout());
        // A printer keeps to its own printable area; a PDF page needs margins of its own.
        if (ownMargins) pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setCreator(kTitle);
        made = PrintLines(pdf, printout, [this](double percent) { SetProgress(*progressBar, percent); });
    }
    const std::filesystem::path path = FilePath(file);
    std::optional<SaveProblem> failure;
    if (made) {
        failure = SaveAskingForInPlace(path, [&](const WriteOptions& options) {
            return WriteFileDurably(
                path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), options);
        });
    }
    SetProgress(*progressBar, 0);
    if (made && !failure) {
        settings::StoreFolderOf("pdf", file);
        return true;
    }
    const QString reason = failure
                               ? QString::fromStdString(Describe(*failure))
                               : QStringLiteral("%1: cannot be written").arg(QDir::toNativeSeparators(file));
    ui_.message(this, kTitle, QStringLiteral("The roster could not be printed.\n%1").arg(reason),
                UiServices::Icon::Warning);
    return false;
}

}  // namespace ostravane
