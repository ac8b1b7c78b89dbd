#pragma once

#include "shell/UI_Output_Manager.h"

#include <memory>
#include <ostream>

class Qx3_Project;
class Qx3_Uob_Use;

// Copies the simulation objects of one process occurrence to the clipboard as neutral text.
// The occurrence stays the caller's and must outlive the job.
class UI3_Clipboard_Output_Manager : public UI_Clipboard_Output_Manager {
public:
    UI3_Clipboard_Output_Manager(Qx3_Project& project, TWindow* parent, Qx3_Uob_Use& use);

    std::unique_ptr<Qx_Output> create_writer(std::ostream& out, Qx_Job_Status& status) override;

private:
    Qx3_Project& project3_;
    Qx3_Uob_Use& use_;
};
