#include "reports/ui/UI_Printer_Setup.h"

#include "platform/ui/TWindow.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace {

std::optional<Print_Data> run_qt_dialog(TWindow* parent, const std::optional<Print_Data>& current) {
    QPrinter qt_printer(QPrinter::HighResolution);
    if (current && !current->port.empty()) {
        qt_printer.setOutputFileName(QString::fromStdString(current->port));
    }
    if (current && current->mode) {
        qt_printer.setPageOrientation(current->mode->orientation == gdi::DMORIENT_LANDSCAPE
                                          ? QPageLayout::Landscape
                                          : QPageLayout::Portrait);
    }
    QPrintDialog dialog(&qt_printer, parent == nullptr ? nullptr : parent->widget());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    Print_Data data;
    data.driver = "Qt";
    data.device = qt_printer.outputFormat() == QPrinter::PdfFormat
                      ? std::string("PDF")
                      : qt_printer.printerName().toStdString();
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
