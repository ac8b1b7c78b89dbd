#pragma once

#include "shell/UI_Input_Manager.h"
#include "shell/UI_Op_Toolkit.h"

#include <istream>
#include <memory>

class Qx3_Import_Info;
class Qx3_Project;
class Qx3_Uob_Use;

// Pastes the simulation objects of a copied process occurrence onto another one. The
// occurrence and the import record stay the caller's and must outlive the job.
class UI3_Clipboard_Input_Manager : public UI_Clipboard_Input_Manager {
public:
    UI3_Clipboard_Input_Manager(Qx3_Project& project, TWindow* parent, Qx3_Uob_Use& use,
                                Qx3_Import_Info& info);

    std::unique_ptr<Qx_Input> create_reader(std::istream& in, Qx_Job_Status& status) override;
    void show_messages() override;

private:
    Qx3_Project& project3_;
    Qx3_Uob_Use& use_;
    Qx3_Import_Info& info3_;
    // Asks the paste's questions over the parent window.
    UI_Op_Toolkit toolkit_;
};
