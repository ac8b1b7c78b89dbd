/*
 * Frames a writer's job: run labels the status and calls the subclass's write between two reports
 * of the counts.
 */
#include "model/Qx_Output.h"

#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool_Item.h"

Qx_Output::Qx_Output(Qx_Project& project, std::ostream& out, Qx_Job_Status& status)
    : out_(out), project_(project), status_(status) {}

Qx_Output::~Qx_Output() = default;

W_TList<Qx_Message>& Qx_Output::run() {
    status_.set_counter_label("Line #:");
    status_.set_operation("Searching");
    // The counters are not reset here, so a second run counts on from the first.
    show_counts();
    write();
    show_counts();
    return messages_;
}

std::ostream& Qx_Output::line_end(std::ostream& os) {
    os.put('\n');
    return os.flush();
}

std::string Qx_Output::blank_string(int count) {
    // Without the test a negative count would convert to a huge size.
    return count <= 0 ? std::string() : std::string(static_cast<std::size_t>(count), ' ');
}

void Qx_Output::show_counts() {
    status_.set_counts(lines_, errors_);
}

bool Qx_Output::aborted() const {
    return status_.abort != 0;
}
