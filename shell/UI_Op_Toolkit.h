#pragma once

#include "model/Qx_Op_Toolkit.h"

class TWindow;

// The toolkit of the windows: job statuses in the job-status window, questions in message
// boxes owned by `parent`, prompts in the one-line input dialog.
class UI_Op_Toolkit : public Qx_Op_Toolkit {
public:
    explicit UI_Op_Toolkit(TWindow* parent) : parent_(parent) {}

    std::unique_ptr<Qx_Job_Status> make_job_status() override;
    Qx_User_Choice ask(const Qx_Op_Question& question) override;
    bool ask_text(std::string& text, const char* prompt, int max_length) override;

    // The message-box style of a question style (see qx_ask).
    static unsigned box_style(unsigned style);

private:
    TWindow* parent_;
};
