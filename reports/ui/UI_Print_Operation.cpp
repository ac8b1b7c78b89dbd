#include "reports/ui/UI_Print_Operation.h"

#include "platform/ui/TWindow.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "reports/W_Printer.h"
#include "reports/ui/UI_Printer_Setup.h"
#include "shell/UI_Job_Status.h"

#include <string_view>

namespace {

// The abort flag of the running job's status box; null when no job runs.
const std::uint8_t* g_abort_flag = nullptr;

constexpr std::string_view document_name = "Kalvex:  ";
constexpr const char* cannot_print = "Nothing was printed: the printer could not be started.\n"
                                     "Choose the PDF printer and a file it can write with "
                                     "Printer Setup.";

} // namespace

// The printer's job with the abort procedure in front of every page call: a stopped job
// fails its next page, as a spooler cancels the document.
class UI_Print_Operation::Guarded_Job final : public gdi::Print_Job {
public:
    explicit Guarded_Job(std::unique_ptr<gdi::Print_Job> inner) : inner_(std::move(inner)) {
        set_orientation(inner_->orientation());
    }

    int start_doc(std::string_view name) override { return inner_->start_doc(name); }
    int start_page() override {
        if (!check()) {
            return -1;
        }
        inner_->set_orientation(orientation());
        return inner_->start_page();
    }
    int end_page() override {
        const int result = inner_->end_page();
        return check() ? result : -1;
    }
    int end_doc() override { return inner_->end_doc(); }
    gdi::Dc* dc() override { return inner_->dc(); }

private:
    bool check() {
        if (print_abort_procedure(0)) {
            return true;
        }
        inner_->abort();
        abort();
        return false;
    }

    std::unique_ptr<gdi::Print_Job> inner_;
};

UI_Print_Operation::UI_Print_Operation() {
    g_abort_flag = nullptr;
}

UI_Print_Operation::~UI_Print_Operation() {
    end_document();
}

gdi::Print_Job* UI_Print_Operation::job() const {
    return job_.get();
}

gdi::Dc* UI_Print_Operation::dc() const {
    return job_ ? job_->dc() : nullptr;
}

int UI_Print_Operation::begin_document(TWindow* parent, W_Printer& printer) {
    // Nobody chose a printer yet: the set-up offers the program's PDF printer and asks for its
    // file, so the first print of a session does not end with nothing. A cancelled set-up is
    // the user's own answer and needs no word.
    if (!printer.print_data() && !run_printer_setup(printer, parent)) {
        return -1;
    }
    int result = -1;
    std::unique_ptr<gdi::Print_Job> made = printer.create_dc();
    parent_ = parent;
    if (made) {
        job_ = std::make_unique<Guarded_Job>(std::move(made));
        status_ = std::make_unique<UI_Job_Status>(parent);
        g_abort_flag = &status_->abort;
        result = job_->start_doc(document_name);
        if (result != -1 && parent_ != nullptr) {
            parent_->EnableWindow(false);
        }
    }
    if (result == -1) {
        end_document();
        static_cast<void>(MessageBox(parent, cannot_print, "Error", MB_OK | MB_ICONERROR));
    }
    return result;
}

void UI_Print_Operation::end_document() {
    if (!job_) {
        return;
    }
    job_->end_doc();
    job_.reset();
    g_abort_flag = nullptr;
    if (parent_ != nullptr) {
        parent_->EnableWindow(true);
    }
    status_.reset();
}

bool UI_Print_Operation::print_job_stopped() {
    return g_abort_flag != nullptr && *g_abort_flag != 0;
}

bool UI_Print_Operation::print_abort_procedure(int error) {
    Abort_Op_Dialog::pump_messages();
    return error == 0 && !print_job_stopped();
}
