/*
 * Supplies the shared clipboard output job with a writer for one process occurrence, built from
 * the stream and status of the call and the project and occurrence kept by the constructor.
 */
#include "neutral_text/ui/UI3_Clipboard_Output_Manager.h"

#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Copy_Sim_Info.h"

UI3_Clipboard_Output_Manager::UI3_Clipboard_Output_Manager(Qx3_Project& project, TWindow* parent,
                                                           Qx3_Uob_Use& use)
    : UI_Clipboard_Output_Manager(project, parent), project3_(project), use_(use) {}

std::unique_ptr<Qx_Output> UI3_Clipboard_Output_Manager::create_writer(std::ostream& out,
                                                                       Qx_Job_Status& status) {
    return std::make_unique<Qx3_Copy_Sim_Info>(project3_, out, status, use_);
}
