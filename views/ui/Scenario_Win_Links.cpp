// The scenario window's Add Link, and Create Decomposition when no process use is selected:
// the diagram-creation dialog over the flow's process uses.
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

void Scenario_Win::register_link_commands() {
    for (const unsigned id : {scenario_cmd::add_link, scenario_cmd::add_link_button}) {
        on_command(id, [this] {
            if (!help_check(kAddLinkHelp)) {
                add_link();
            }
        });
    }
    on_command(scenario_cmd::create_decomp, [this] {
        if (help_check(kCreateDecompHelp)) {
            return;
        }
        if (selected_use()) {
            create_decomposition_command();
        } else {
            create_decomposition_from_dialog();
        }
    });
    on_enable(scenario_cmd::create_decomp, [this](TCommandEnabler& e) { e.Enable(has_diagram()); });
}

// The dialog's result is of no concern: links are stored as they are made.
void Scenario_Win::add_link() {
    if (flow_ == nullptr) {
        return;
    }
    run_and_delete_dialog(std::make_unique<Create_Link_Dialog>(*flow_, this));
    request_relayout();
}

void Scenario_Win::create_decomposition_from_dialog() {
    auto* flow = this->flow();
    if (flow == nullptr) {
        return;
    }
    const auto uses = flow->uob_uses();
    Qx_Ref<Qx3_Diagram> held;
    run_and_delete_dialog(std::make_unique<Create_Diagram_Dialog>(
        held, *uses, project(), this, kCreateDiagramHelp, kCreateDiagramCaption));
    if (!is_element<Qx3_Process_Flow>(held.get())) {
        held.reset();
    }
    show_diagram(std::move(held));
}
