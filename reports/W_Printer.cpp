/*
 * Turns the stored print data into a print job: a job maker, if one is set, takes precedence over
 * the PDF default, and a job made here leaves with its orientation already applied.
 */
#include "reports/W_Printer.h"

std::unique_ptr<gdi::Print_Job> W_Printer::create_dc() const {
    if (!data_) {
        return nullptr;
    }
    std::unique_ptr<gdi::Print_Job> job;
    // With neither a maker nor an output port, job stays null.
    if (maker_) {
        job = maker_(*data_);
    } else if (!data_->port.empty()) {
        job = std::make_unique<gdi::Pdf_Printer>(data_->port);
    }
    if (job) {
        reset_job(*job);
    }
    return job;
}

int W_Printer::orientation() const {
    if (!data_ || !data_->mode) {
        return gdi::DMORIENT_PORTRAIT;
    }
    return data_->mode->orientation;
}

void W_Printer::set_orientation(int orientation) {
    if (!data_ || !data_->mode) {
        return;
    }
    // The record alone carries the change; no driver code is loaded or called for it.
    data_->mode->fields = Printer_Mode::field_orientation;
    data_->mode->orientation = orientation;
}

void W_Printer::reset_job(gdi::Print_Job& job) const {
    job.set_orientation(orientation());
}
