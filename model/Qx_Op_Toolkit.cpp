/*
 * Answers operations without showing anything: a plain job status, fixed choices and a fixed text.
 */
#include "model/Qx_Op_Toolkit.h"

#include "model/Qx_Job_Status.h"

Qx_Op_Toolkit::~Qx_Op_Toolkit() = default;

std::unique_ptr<Qx_Job_Status> Qx_Op_Toolkit::make_job_status() {
    return std::make_unique<Qx_Job_Status>();
}

Qx_User_Choice Qx_Op_Toolkit::ask(const Qx_Op_Question& question) {
    // Either bit suffices: style 0x104 answers yes, 0x10 answers ok.
    if ((question.style & (qx_ask::yes_no | qx_ask::yes_no_cancel)) != 0) {
        return Qx_User_Choice::yes;
    }
    return Qx_User_Choice::ok;
}

bool Qx_Op_Toolkit::ask_text(std::string& text, const char* /*prompt*/, int /*max_length*/) {
    text = "no name";
    return true;
}
