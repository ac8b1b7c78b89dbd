/*
 * Lets the user choose a printer and stores the answer as Print_Data in the W_Printer.
 * run_printer_setup calls the printer's own runner if it has one, otherwise a Qt print dialog
 * preloaded with the current data. Either answers with an empty optional on cancel, and nothing is
 * stored then.
 */
#include "reports/ui/UI_Printer_Setup.h"

#include "platform/ui/TWindow.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// The set-up chooses the printer and prints nothing: its accept button reads OK, as the
// platform's printer set-up has it, without the toolkit's print icon.
void as_setup_dialog(QPrintDialog& dialog) {
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // button gives null for a box without an Ok button, and such a box is left as it is.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok)) {
            accept->setText(QStringLiteral("OK"));
            accept->setIcon(QIcon());
        }
    }
}

std::optional<Print_Data> run_qt_dialog(TWindow* parent, const std::optional<Print_Data>& current) {
    QPrinter qt_printer(QPrinter::HighResolution);
    // The port doubles as the output file name. In Qt a non-empty name turns on printing to a
    // file, so it is set only when there is one.
    if (current && !current->port.empty()) {
        qt_printer.setOutputFileName(QString::fromStdString(current->port));
    }
    if (current && current->mode) {
        qt_printer.setPageOrientation(current->mode->orientation == gdi::DMORIENT_LANDSCAPE
                                          ? QPageLayout::Landscape
                                          : QPageLayout::Portrait);
    }
    QPrintDialog dialog(&qt_printer, parent == nullptr ? nullptr : parent->widget());
    as_setup_dialog(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    Print_Data data;
    data.driver = "Qt";
    // PDF output is kept under a fixed device name; other output keeps the name of the chosen
    // printer.
    data.device = qt_printer.outputFormat() == QPrinter::PdfFormat
                      ? std::string("PDF")
                      : qt_printer.printerName().toStdString();
    // Stored in the same field that preloads the dialog above, so the next set-up starts with this
    // file.
    data.port = qt_printer.outputFileName().toStdString();
    Printer_Mode mode;
    mode.orientation = qt_printer.pageLayout().orientation() == QPageLayout::Landscape
                           ? gdi::DMORIENT_LANDSCAPE
                           : gdi::DMORIENT_PORTRAIT;
    data.mode = mode;
    return data;
}

} // namespace

bool run_printer_setup(W_Printer& printer, TWindow* parent) {
    const W_Printer::Setup_Runner& runner = printer.setup_runner();
    std::optional<Print_Data> chosen =
        runner ? runner(parent, printer.print_data()) : run_qt_dialog(parent, printer.print_data());
    if (!chosen) {
        return false;
    }
    printer.set_print_data(std::move(chosen));
    return true;
}
