/*
 * Moves the selected elements of a scenario window one level down or up in the flow hierarchy.
 * Going down, the uses outside the selection are collected as possible parents and a dialog does
 * the rest, handing back the parent use. Going up, the shown flow passes its selection straight to
 * the flow above within one edit. Both ways end with a new selection and a relayout.
 */
#include "views/ui/Scenario_Win_Decomp_Selection.h"

#include "views/ui/Scenario_Win.h"

#include "dialogs/Create_Decomp_Dialog.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>

namespace {

constexpr unsigned kCreateDecompHelp = 1140;
constexpr unsigned kCreateDecompDialogHelp = 2113;

} // namespace

void Scenario_Win_Decomp_Selection::register_commands() {
    window_.on_command(scenario_cmd::decomp_from_selection, [this] {
        if (!window_.help_check(kCreateDecompHelp)) {
            create_decomposition_from_selection();
        }
    });
    window_.on_command(scenario_cmd::move_to_parent, [this] { move_selection_to_parent(); });
}

void Scenario_Win_Decomp_Selection::create_decomposition_from_selection() {
    auto* flow = window_.flow();
    if (flow == nullptr) {
        return;
    }
    std::unique_ptr<Qx_TList<Qx3_Uob_Use>> candidates = flow->uob_uses();
    for (int i = 0; i < candidates->count(); ++i) {
        if (window_.selection().contains(candidates->item_at(i)->id())) {
            // The list gives up the use and the adopted reference releases it. Stepping back keeps
            // the next use from being skipped: with the second of three removed at i = 1, the
            // third moves to index 1 and is tested next.
            auto dropped = Qx_Ref<Qx3_Uob_Use>::adopt(candidates->remove_at(i));
            --i;
        }
    }
    // When each use is selected, or there are none, no candidate is left and the dialog is not
    // opened.
    if (candidates->count() == 0) {
        return;
    }
    Qx_Ref<Qx3_Process_Flow> created;
    Qx_Ref<Qx3_Uob_Use> parent;
    run_and_delete_dialog(std::make_unique<Create_Decomp_Dialog>(
        *flow, created, *candidates, window_.project(), parent, window_.selection(), &window_,
        kCreateDecompDialogHelp));
    // The id is read before the references are released. A parent left empty gives 0, which
    // selects nothing.
    const std::uint32_t parent_id = parent ? parent->id() : 0;
    parent.reset();
    created.reset();
    candidates.reset();
    window_.select_only(parent_id);
    window_.request_relayout();
}

void Scenario_Win_Decomp_Selection::move_selection_to_parent() {
    if (!window_.has_diagram() || window_.shows_root()) {
        return;
    }
    Qx3_Process_Flow* flow = window_.flow();
    if (Qx_Ref<Qx3_Process_Flow> parent = window_.parent_flow(); parent && flow != nullptr) {
        // One edit scope covers the move and marks both flows, the one that loses elements and the
        // one that gains them.
        Qx_Edit_Scope edit(window_.project());
        flow->move_selection_to(window_.selection(), *parent);
        edit.touch(flow);
        edit.touch(parent.get());
    }
    window_.select_only(0);
    window_.clear_selection();
    window_.request_relayout();
}
