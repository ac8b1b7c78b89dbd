/*
 * Sets up a paste onto one process occurrence: create_reader joins the stream and status it is
 * given with the references kept by the constructor, and show_messages lists the messages of the
 * import record.
 */
#include "neutral_text/ui/UI3_Clipboard_Input_Manager.h"

#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Paste_Sim_Info.h"
#include "shell/Qx_Ui_Helpers.h"

// The base gets the same project and record; project3_ and info3_ keep the derived types the
// reader takes.
UI3_Clipboard_Input_Manager::UI3_Clipboard_Input_Manager(Qx3_Project& project, TWindow* parent,
                                                         Qx3_Uob_Use& use, Qx3_Import_Info& info)
    : UI_Clipboard_Input_Manager(project, parent, info), project3_(project), use_(use),
      info3_(info), toolkit_(parent) {}

std::unique_ptr<Qx_Input> UI3_Clipboard_Input_Manager::create_reader(std::istream& in,
                                                                     Qx_Job_Status& status) {
    return std::make_unique<Qx3_Paste_Sim_Info>(project3_, in, status, info3_, use_, toolkit_);
}

void UI3_Clipboard_Input_Manager::show_messages() {
    run_and_delete_dialog(
        std::make_unique<UI3_Retrieve_Status_Dialog>(import_info_.messages, parent_));
}
