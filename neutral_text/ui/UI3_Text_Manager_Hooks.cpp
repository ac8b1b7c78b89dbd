/*
 * Fills the shell's two factory hooks with functions that build the IDEF3 text managers. Each
 * casts the general objects it is given to their IDEF3 types and answers null when a cast fails,
 * so a caller has to test the result before using it.
 */
#include "neutral_text/ui/UI3_Text_Manager_Hooks.h"

#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/ui/UI3_Project_Input_Manager.h"
#include "neutral_text/ui/UI3_Project_Output_Manager.h"
#include "shell/UI_Shell_Hooks.h"

void install_text_manager_hooks() {
    UI_Shell_Hooks& hooks = ui_shell_hooks();
    hooks.make_text_output_manager =
        [](Qx_Project& project, TWindow* owner,
           std::uint32_t kind) -> std::unique_ptr<UI_Project_Output_Manager> {
        auto* idef3 = dynamic_cast<Qx3_Project*>(&project);
        if (idef3 == nullptr) {
            return nullptr;
        }
        // No diagram is passed, so a diagram kind that comes this way ends as an export of the
        // whole project.
        return std::make_unique<UI3_Project_Output_Manager>(*idef3, owner, kind, nullptr, false);
    };
    hooks.make_text_input_manager =
        [](Qx_Project& project, TWindow* owner,
           Qx_Import_Info& info) -> std::unique_ptr<UI_Project_Input_Manager> {
        auto* idef3 = dynamic_cast<Qx3_Project*>(&project);
        auto* idef3_info = dynamic_cast<Qx3_Import_Info*>(&info);
        if (idef3 == nullptr || idef3_info == nullptr) {
            return nullptr;
        }
        return std::make_unique<UI3_Project_Input_Manager>(*idef3, owner, *idef3_info);
    };
}
