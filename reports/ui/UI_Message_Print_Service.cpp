/*
 * Starts print jobs for text lists and keeps a print operation and its formatter together for the
 * life of one job. start_job begins the document, builds the formatter over the operation's job
 * and moves both into a Message_Job, which is also the target the caller writes its lines to.
 * Destroying that object ends the printout; a null answer means that no job was started.
 */
#include "reports/ui/UI_Message_Print_Service.h"

#include "reports/UI_Print_Formatter.h"
#include "reports/ui/UI_Print_Operation.h"
#include "reports/ui/UI_Printer_Setup.h"

namespace {

// One job: the operation and the formatter, ended in reverse order when the list is done.
class Message_Job final : public Message_Print_Job, public Message_Print_Target {
public:
    Message_Job(std::unique_ptr<UI_Print_Operation> operation,
                std::unique_ptr<UI_Print_Formatter> formatter)
        : operation_(std::move(operation)), formatter_(std::move(formatter)) {}
    ~Message_Job() override {
        // The formatter writes to the operation's job, so it must be gone before end_document
        // destroys that job.
        formatter_.reset(); // ends the open page
        operation_->end_document();
    }

    Message_Print_Target& formatter() override { return *this; }
    void use_section_heading_style() override { formatter_->use_section_heading_style(); }
    void use_body_style() override { formatter_->use_body_style(); }
    void write_text(const std::string& line) override { formatter_->write_text(line, true); }

private:
    std::unique_ptr<UI_Print_Operation> operation_;
    std::unique_ptr<UI_Print_Formatter> formatter_;
};

} // namespace

UI_Message_Print_Service::UI_Message_Print_Service(W_Printer& printer, UI_User_Options& options,
                                                   Project_Source project, Options_Asker asker)
    : printer_(printer), options_(options), project_(std::move(project)), asker_(std::move(asker)) {
}

bool UI_Message_Print_Service::ask_print_options(TWindow* owner) {
    return asker_ ? asker_(owner) : true;
}

std::unique_ptr<Message_Print_Job> UI_Message_Print_Service::start_job(TWindow* owner) {
    auto operation = std::make_unique<UI_Print_Operation>();
    if (operation->begin_document(owner, printer_) == -1) {
        return nullptr;
    }
    // The source is asked anew at each start, so two jobs of one service can be headed with
    // different projects; without a source the formatter gets null.
    Qx_Project* project = project_ ? project_() : nullptr;
    auto formatter =
        std::make_unique<UI_Print_Formatter>(*operation->job(), options_, project, &printer_);
    return std::make_unique<Message_Job>(std::move(operation), std::move(formatter));
}

void UI_Message_Print_Service::printer_setup(TWindow* owner) {
    run_printer_setup(printer_, owner);
}
