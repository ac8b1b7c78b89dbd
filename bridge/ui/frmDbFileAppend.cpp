/*
 * Lets the user choose between overwriting an existing target database and appending to it; either
 * button stores the answer here and in interim_state(), then closes the window.
 */
#include "bridge/ui/frmDbFileAppend.h"

#include "bridge/to_plan/Interim_Db.h"
#include "resources/bridge/Fw_Forms.h"

namespace fw {

frmDbFileAppend::frmDbFileAppend(TWindow* parent)
    : TDialog(parent, *find_fw_form(fw_form::db_file_append)) {
    on_command(fw_form::append::CmdOverwrite, [this] { choose(Answer::overwrite); });
    on_command(fw_form::append::CmdAppend, [this] { choose(Answer::append); });
}

void frmDbFileAppend::choose(Answer answer) {
    answer_ = answer;
    interim_state().overwrite_database = answer == Answer::overwrite;
    CloseWindow(IDOK);
}

} // namespace fw
