/*
 * Runs the link dialog on the window's flow for the two Add Link command ids, unless help_check
 * takes the command, and then asks for a new layout.
 */
#include "views/ui/Scenario_Win_Link_Commands.h"

#include "views/ui/Scenario_Win.h"

#include "dialogs/Create_Link_Dialog.h"
#include "idef3/Qx3_Process_Flow.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>

namespace {

constexpr unsigned kAddLinkHelp = 1165;

} // namespace

void Scenario_Win_Link_Commands::register_commands() {
    for (const unsigned id : {scenario_cmd::add_link, scenario_cmd::add_link_button}) {
        window_.on_command(id, [this] {
            if (!window_.help_check(kAddLinkHelp)) {
                add_link();
            }
        });
    }
}

// The dialog's result is of no concern: links are stored as they are made.
void Scenario_Win_Link_Commands::add_link() {
    // Without a flow there is nothing to link, so neither the dialog nor the layout request
    // follows.
    Qx3_Process_Flow* flow = window_.flow();
    if (flow == nullptr) {
        return;
    }
    run_and_delete_dialog(std::make_unique<Create_Link_Dialog>(*flow, &window_));
    window_.request_relayout();
}
