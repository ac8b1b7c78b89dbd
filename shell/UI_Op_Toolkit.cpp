/*
 * Answers an operation's requests for user contact with windows on parent_: a job status, a
 * message box or a one-line input dialog. Question styles and box results are translated here, so
 * callers need not know the message-box values.
 */
#include "shell/UI_Op_Toolkit.h"

#include "platform/ui/Ui_Driver.h"
#include "shell/One_Line_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"

#include <array>
#include <utility>

std::unique_ptr<Qx_Job_Status> UI_Op_Toolkit::make_job_status() {
    return std::make_unique<UI_Job_Status>(parent_, Abort_Op_Dialog::kResourceId);
}

// Takes the last matching button pair, then adds the icons. For example, yes_no with icon_question
// gives MB_YESNO | MB_ICONQUESTION; a style with no button bit keeps MB_OK.
unsigned UI_Op_Toolkit::box_style(unsigned style) {
    static constexpr std::array<std::pair<unsigned, unsigned>, 5> kButtons{{
        {qx_ask::ok, MB_OK},
        {qx_ask::ok_cancel, MB_OKCANCEL},
        {qx_ask::yes_no, MB_YESNO},
        {qx_ask::yes_no_cancel, MB_YESNOCANCEL},
        {qx_ask::retry_cancel, MB_RETRYCANCEL},
    }};
    unsigned box = MB_OK;
    for (const auto& [bit, buttons] : kButtons) {
        if ((style & bit) != 0) {
            box = buttons;
        }
    }
    if ((style & qx_ask::icon_question) != 0) {
        box |= MB_ICONQUESTION;
    }
    if ((style & qx_ask::icon_information) != 0) {
        box |= MB_ICONINFORMATION;
    }
    return box;
}

Qx_User_Choice UI_Op_Toolkit::ask(const Qx_Op_Question& question) {
    return user_choice_of(MessageBox(parent_, question.text.c_str(), question.caption.c_str(),
                                     box_style(question.style)));
}

bool UI_Op_Toolkit::ask_text(std::string& text, const char* prompt, int max_length) {
    return run_and_delete_dialog(std::make_unique<One_Line_Dialog>(
               text, prompt != nullptr ? prompt : "", parent_, max_length)) == IDOK;
}
