#pragma once

#include "model/Qx_User_Choice.h"

#include <memory>
#include <string>

class Qx_Job_Status;

// Button and icon bits of a question. Of the button bits, examined from 0x01 up, the last
// one set decides; none gives an OK button only. Both icon bits may be set.
namespace qx_ask {
inline constexpr unsigned ok = 0x01;
inline constexpr unsigned ok_cancel = 0x02;
inline constexpr unsigned yes_no = 0x04;
inline constexpr unsigned yes_no_cancel = 0x08;
inline constexpr unsigned retry_cancel = 0x10;
inline constexpr unsigned icon_question = 0x100;
inline constexpr unsigned icon_information = 0x200;
} // namespace qx_ask

struct Qx_Op_Question {
    std::string text;
    std::string caption;
    unsigned style = 0;
};

// How model operations reach the user: job statuses, questions and one-line prompts. The
// base shows nothing and gives fixed answers (a toolkit for batch work and tests); the
// window form lives with the shell. A toolkit is made for one operation.
class Qx_Op_Toolkit {
public:
    Qx_Op_Toolkit() = default;
    Qx_Op_Toolkit(const Qx_Op_Toolkit&) = delete;
    Qx_Op_Toolkit& operator=(const Qx_Op_Toolkit&) = delete;
    virtual ~Qx_Op_Toolkit();

    // A new job status for one job; the caller owns it.
    virtual std::unique_ptr<Qx_Job_Status> make_job_status();
    // Base: Yes for a Yes/No or Yes/No/Cancel question, else OK. A closed box or one that
    // could not be shown answers cancel.
    virtual Qx_User_Choice ask(const Qx_Op_Question& question);
    // Base: the text becomes "no name" and the answer is true. The window form answers true
    // only for OK, and only then changes text.
    virtual bool ask_text(std::string& text, const char* prompt, int max_length);
};
