/*
 * Shows a running job's progress and takes its Stop command without a message loop in the job: the
 * job's own calls to the setters handle the waiting messages. The dialog writes through a pointer
 * to the job status's abort byte, which the job has to look at itself. Each setter stores its
 * value in the base class first, so it holds without a window too.
 */
#include "shell/UI_Job_Status.h"

#include "platform/ui/Win_App.h"

#include <QCoreApplication>

int UI_Job_Status::live_count_ = 0;

Abort_Op_Dialog::Abort_Op_Dialog(TWindow* parent, int resource_id, std::uint8_t* abort)
    : TDialog(parent, resource_id), abort_(abort) {
    *abort_ = 0;
}

bool Abort_Op_Dialog::EvCommand(unsigned /*id*/, unsigned /*notify*/) {
    *abort_ = 1;
    return true;
}

void Abort_Op_Dialog::pump_messages() {
    // Without a Qt application there are no events to process, but posted messages are delivered
    // all the same.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    win_app::deliver_posted();
}

UI_Job_Status::UI_Job_Status(TWindow* parent, int resource_id) {
    // Counted before the window is tried, so job_in_progress holds for a job without a window too.
    ++live_count_;
    auto dialog = std::make_unique<Abort_Op_Dialog>(parent, resource_id, &abort);
    if (dialog->resource() != nullptr && dialog->Create()) {
        dialog->ShowWindow(SW_SHOW);
        dialog_ = std::move(dialog);
    }
    shown_at_ms_ = win_app::clock().now_ms();
}

UI_Job_Status::~UI_Job_Status() {
    // The final counts are on the window for its last moment, as a caller reading them off
    // the window before it goes sees them.
    if (dialog_ != nullptr) {
        show_counts();
    }
    // The window goes first, while the abort byte it points to still exists and the job still
    // counts as running.
    dialog_.reset();
    --live_count_;
}

void UI_Job_Status::set_counts(int line_count, int error_count) {
    Qx_Job_Status::set_counts(line_count, error_count);
    if (dialog_ == nullptr) {
        return;
    }
    // After a showing at 1000 ms, a count at 1099 is only stored and one at 1100 is shown.
    if (win_app::clock().now_ms() - shown_at_ms_ < kShowIntervalMs) {
        return;
    }
    show_counts();
    pump();
}

void UI_Job_Status::set_operation(const char* text) {
    Qx_Job_Status::set_operation(text);
    if (dialog_ == nullptr) {
        return;
    }
    dialog_->SetDlgItemText(Abort_Op_Dialog::kOperationId, text != nullptr ? text : "");
    show_counts();
    pump();
}

void UI_Job_Status::set_counter_label(const char* text) {
    Qx_Job_Status::set_counter_label(text);
    if (dialog_ == nullptr) {
        return;
    }
    dialog_->SetDlgItemText(Abort_Op_Dialog::kCounterLabelId, text != nullptr ? text : "");
    show_counts();
    pump();
}

void UI_Job_Status::show_now() {
    if (dialog_ == nullptr) {
        return;
    }
    show_counts();
    pump();
}

void UI_Job_Status::show_counts() {
    if (lines != shown_lines_) {
        dialog_->SetDlgItemInt(Abort_Op_Dialog::kCountId, static_cast<unsigned>(lines));
        shown_lines_ = lines;
    }
    if (errors != shown_errors_) {
        dialog_->SetDlgItemInt(Abort_Op_Dialog::kErrorsId, static_cast<unsigned>(errors));
        shown_errors_ = errors;
    }
}

void UI_Job_Status::pump() {
    Abort_Op_Dialog::pump_messages();
    // Read after the messages, so the time spent handling them is not taken from the next
    // interval.
    shown_at_ms_ = win_app::clock().now_ms();
}
