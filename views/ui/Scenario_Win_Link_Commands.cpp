#include "views/ui/Scenario_Win_Link_Commands.h"

#include "views/ui/Scenario_Win.h"

#include "dialogs/Create_Diagram_Dialog.h"
#include "dialogs/Create_Link_Dialog.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>

namespace {

constexpr unsigned kAddLinkHelp = 1165;
constexpr unsigned kCreateDecompHelp = 1140;
constexpr unsigned kCreateDiagramHelp = 2113;
constexpr const char* kCreateDiagramCaption = "Create Decomposition";

} // namespace

void Scenario_Win_Link_Commands::register_commands() {
    for (const unsigned id : {scenario_cmd::add_link, scenario_cmd::add_link_button}) {
        window_.on_command(id, [this] {
            if (!window_.help_check(kAddLinkHelp)) {
                add_link();
            }
        });
    }
    window_.on_command(scenario_cmd::create_decomp, [this] {
        if (window_.help_check(kCreateDecompHelp)) {
            return;
        }
        if (window_.decomposition_commands().selected_use()) {
            window_.create_decomposition_command();
        } else {
            create_decomposition_from_dialog();
        }
    });
    window_.on_enable(scenario_cmd::create_decomp,
                      [this](TCommandEnabler& e) { e.Enable(window_.has_diagram()); });
}

// The dialog's result is of no concern: links are stored as they are made.
void Scenario_Win_Link_Commands::add_link() {
    Qx3_Process_Flow* flow = window_.flow();
    if (flow == nullptr) {
        return;
    }
    run_and_delete_dialog(std::make_unique<Create_Link_Dialog>(*flow, &window_));
    window_.request_relayout();
}

void Scenario_Win_Link_Commands::create_decomposition_from_dialog() {
    auto* flow = window_.flow();
    if (flow == nullptr) {
        return;
    }
    const auto uses = flow->uob_uses();
    Qx_Ref<Qx3_Diagram> held;
    run_and_delete_dialog(std::make_unique<Create_Diagram_Dialog>(
        held, *uses, window_.project(), &window_, kCreateDiagramHelp, kCreateDiagramCaption));
    if (!is_element<Qx3_Process_Flow>(held.get())) {
        held.reset();
    }
    window_.show_diagram(std::move(held));
}
