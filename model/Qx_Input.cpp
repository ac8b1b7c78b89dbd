/*
 * Prepares the job status for a text reader, then hands control to the derived class's read and
 * returns its answer unchanged.
 */
#include "model/Qx_Input.h"

#include "model/Qx_Job_Status.h"

Qx_Input::Qx_Input(Qx_Project& project, std::istream& in, Qx_Job_Status& status,
                   Qx_Import_Info& import_info)
    : in_(in), status_(status), project_(project), import_info_(import_info) {}

Qx_Input::~Qx_Input() = default;

int Qx_Input::run() {
    status_.set_counter_label("Lines parsed:");
    status_.set_operation("Searching");
    // Shows the starting counts before read begins.
    show_counts();
    return read();
}

void Qx_Input::show_counts() {
    counts_.show(status_);
}

void Qx_Read_Counts::show(Qx_Job_Status& status) const {
    status.set_counts(lines, messages);
}
