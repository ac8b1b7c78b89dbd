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
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    win_app::deliver_posted();
}

UI_Job_Status::UI_Job_Status(TWindow* parent, int resource_id) {
    ++live_count_;
    auto dialog = std::make_unique<Abort_Op_Dialog>(parent, resource_id, &abort);
    if (dialog->resource() != nullptr && dialog->Create()) {
        dialog->ShowWindow(SW_SHOW);
        dialog_ = std::move(dialog);
    }
}

UI_Job_Status::~UI_Job_Status() {
    dialog_.reset();
    --live_count_;
}

void UI_Job_Status::set_counts(int line_count, int error_count) {
    Qx_Job_Status::set_counts(line_count, error_count);
    if (dialog_ == nullptr) {
        return;
    }
    dialog_->SetDlgItemInt(Abort_Op_Dialog::kCountId, static_cast<unsigned>(line_count));
    dialog_->SetDlgItemInt(Abort_Op_Dialog::kErrorsId, static_cast<unsigned>(error_count));
    Abort_Op_Dialog::pump_messages();
}

void UI_Job_Status::set_operation(const char* text) {
    Qx_Job_Status::set_operation(text);
    if (dialog_ == nullptr) {
        return;
    }
    dialog_->SetDlgItemText(Abort_Op_Dialog::kOperationId, text != nullptr ? text : "");
    Abort_Op_Dialog::pump_messages();
}

void UI_Job_Status::set_counter_label(const char* text) {
    Qx_Job_Status::set_counter_label(text);
    if (dialog_ == nullptr) {
        return;
    }
    dialog_->SetDlgItemText(Abort_Op_Dialog::kCounterLabelId, text != nullptr ? text : "");
    Abort_Op_Dialog::pump_messages();
}
