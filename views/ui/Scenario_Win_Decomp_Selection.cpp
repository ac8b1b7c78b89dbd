// The scenario window's decomposition made from the selected elements: they move into a new
// flow under a parent use chosen among the flow's other uses or made for the purpose.
#include "views/ui/Scenario_Win.h"

#include "dialogs/Create_Decomp_Dialog.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Selection_Info.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>

namespace {

constexpr unsigned kCreateDecompHelp = 1140;
constexpr unsigned kCreateDecompDialogHelp = 2113;

} // namespace

void Scenario_Win::register_decomp_selection_commands() {
    on_command(scenario_cmd::decomp_from_selection, [this] {
        if (!help_check(kCreateDecompHelp)) {
            create_decomposition_from_selection();
        }
    });
}

void Scenario_Win::create_decomposition_from_selection() {
    auto* flow = this->flow();
    if (flow == nullptr) {
        return;
    }
    std::unique_ptr<Qx_TList<Qx3_Uob_Use>> candidates = flow->uob_uses();
    for (int i = 0; i < candidates->count(); ++i) {
        if (selection().contains(candidates->item_at(i)->id())) {
            auto dropped = Qx_Ref<Qx3_Uob_Use>::adopt(candidates->remove_at(i));
            --i;
        }
    }
    if (candidates->count() == 0) {
        return;
    }
    Qx_Ref<Qx3_Process_Flow> created;
    Qx_Ref<Qx3_Uob_Use> parent;
    run_and_delete_dialog(std::make_unique<Create_Decomp_Dialog>(*flow, created, *candidates,
                                                                 project(), parent, selection(),
                                                                 this, kCreateDecompDialogHelp));
    const std::uint32_t parent_id = parent ? parent->id() : 0;
    parent.reset();
    created.reset();
    candidates.reset();
    select_only(parent_id);
    request_relayout();
}
