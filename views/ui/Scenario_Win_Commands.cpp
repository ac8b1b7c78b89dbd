// The commands of the scenario window: decompositions shown in place, elements moved to the
// parent flow, the swim-lane toggle, the right click's choice of pop-up, the refused link
// that gets a junction, and the table that reaches the window's command groups.
#include "views/ui/Scenario_Win.h"

#include "costing/ui/UI_Cost_Analysis_Host.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Duplicate_PFlow.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Router.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Toolbar.h"
#include "simulation/ui/Sim_Report_Dialogs.h"
#include "simulation/ui/Sim_Verification_Dialogs.h"
#include "views/ui/Dgm3_Screen_Display.h"

#include <memory>

namespace {

constexpr unsigned kSimGoals = 385;
constexpr unsigned kSimReports = 386;
constexpr unsigned kVerifyModel = 387;
constexpr unsigned kSimGoalsHelp = 1147;
constexpr unsigned kSimReportsHelp = 1146;
constexpr unsigned kVerifyModelHelp = 1145;
constexpr unsigned kPerformAnalysis = 388;
constexpr unsigned kAnalysisReports = 393;
constexpr unsigned kPerformAnalysisHelp = 1148;
constexpr unsigned kAnalysisReportsHelp = 1150;
constexpr int kJobStatusDialog = 288;
constexpr const char* kInPlaceConflict = "This diagram has one or more decomps shown in place.\n"
                                         "Unable to display the diagram in presentation mode.";

} // namespace

void Scenario_Win::register_commands() {
    add_commands_.register_commands();
    decomposition_commands_.register_commands();
    for (const unsigned id : {scenario_cmd::open_decomp, scenario_cmd::open_decomp_button}) {
        on_enable(id, [this](TCommandEnabler& e) {
            // The flow's uses are scanned only when no use is selected, and nothing is looked up
            // without a diagram.
            e.Enable(has_diagram() &&
                     (bool(decomposition_commands_.selected_use()) || any_decomposition()));
        });
    }
    on_enable(scenario_cmd::create_decomp, [this](TCommandEnabler& e) { e.Enable(has_diagram()); });
    // Both commands share one handler and differ only in the plug mode: apart here, plugged for
    // expanding.
    on_command(diagram_cmd::show_decomp_in_place,
               [this] { show_decomposition_in_place(Qx3_Plug_Mode::apart); });
    on_command(diagram_cmd::expand_decomp,
               [this] { show_decomposition_in_place(Qx3_Plug_Mode::plugged); });
    on_command(diagram_cmd::hide_decomp, [this] { hide_decomposition(); });
    on_command(scenario_cmd::move_to_parent, [this] { move_selection_to_parent(); });
    on_command(scenario_cmd::swim_lanes, [this] { toggle_swim_lanes(); });
    // Swim lanes can be switched only in presentation mode. The toggle does not test this itself,
    // so the rule rests on this enabler.
    on_enable(scenario_cmd::swim_lanes,
              [this](TCommandEnabler& e) { e.Enable(diagram_options().presentation_mode); });
    // The matrix window of the root flow, from the toolbar; the menu's command is the frame's.
    on_command(scenario_cmd::matrix_button, [this] {
        // root_diagram() is reached only after has_diagram(), here and in the goals command below.
        if (has_diagram()) {
            this->main_window().show_diagram_window(window_kind::matrix, root_diagram().id(), 0);
        }
    });
    on_command(kSimGoals, [this] {
        // A true help_check means the click was answered with help, so the command must not run as
        // well. It is tested first so that help also works when there is no diagram.
        if (!help_check(kSimGoalsHelp) && has_diagram()) {
            (void)Sim_Goals_Dialog(root_diagram(), this).Execute();
        }
    });
    on_command(kSimReports, [this] {
        // The flow is fetched when the command runs, not when it is registered, because the window
        // can change the diagram it shows. Reports and cost analysis use this shown flow, while
        // the goals dialog uses the root.
        auto* flow = this->flow();
        if (!help_check(kSimReportsHelp) && flow != nullptr) {
            (void)Sim_Reports_Dialog(*flow, this).Execute();
        }
    });
    on_command(kVerifyModel, [this] {
        // No flow test is needed here, since verify_model returns at once when the flow is null.
        if (!help_check(kVerifyModelHelp)) {
            verify_model();
        }
    });
    swim_lane_commands_.register_commands();
    on_command(kPerformAnalysis, [this] {
        auto* flow = this->flow();
        if (!help_check(kPerformAnalysisHelp) && flow != nullptr) {
            perform_cost_analysis(*flow, this);
            main_window().update_status_bar();
        }
    });
    on_command(kAnalysisReports, [this] {
        auto* flow = this->flow();
        if (!help_check(kAnalysisReportsHelp) && flow != nullptr) {
            view_cost_analysis_report(*flow, this);
            main_window().update_status_bar();
        }
    });
    decomp_selection_.register_commands();
    link_commands_.register_commands();
    picture_commands_.register_commands();
}

// Stops at the first use that has a decomposition. Without a flow the list is null, the loop is
// not entered and the answer is false.
bool Scenario_Win::any_decomposition() const {
    const auto uses = flow_ != nullptr ? flow_->uob_uses() : nullptr;
    for (int i = 0; uses && i < uses->count(); ++i) {
        if (uses->item_at(i)->has_decomposition()) {
            return true;
        }
    }
    return false;
}

// --- decompositions -----------------------------------------------------------------------

void Scenario_Win::show_decomposition_in_place(Qx3_Plug_Mode mode) {
    // The selection must resolve to a process use; otherwise the command ends here with nothing
    // changed.
    Qx_Ref<Qx3_Uob_Use> use = project().load_uob_use(selection().single_id());
    if (!use) {
        return;
    }
    Qx_List list(true);
    append_uob_use_decompositions(list, *use, false);
    // A null result means no decomposition was chosen, and the use keeps its present state.
    Qx_Ref<Qx3_Diagram> chosen = choose_decomposition(this, list);
    if (!chosen) {
        return;
    }
    {
        // The block closes the edit scope before the routing and the message box below. The chosen
        // decomposition and the plug mode belong together, so both are set within one edit.
        Qx_Edit_Scope edit(project());
        use->set_chosen_decomposition(chosen->id());
        use->set_plug_decomposition(mode);
        edit.touch(use.get());
    }
    UI3_Diagram_Options& options = diagram_options();
    if (mode == Qx3_Plug_Mode::apart && options.presentation_mode &&
        options.replace_marked_with_decomps && router() != nullptr) {
        // Routing comes first so that the layout scanned below already reflects the mode just set
        // on the use.
        router()->route();
        bool in_place = false;
        for (W_TNode<Qx3_Routed_Elmt>* node = router()->layout_elements().head();
             node != nullptr && !in_place; node = node->next) {
            // A layout element without a component is the sign of a decomposition shown in place.
            // One is enough, so the walk ends at the first.
            in_place = node->item->component() == nullptr;
        }
        if (in_place) {
            ui_driver().message_box(this, kInPlaceConflict, "Info", MB_OK);
            // Presentation mode gives way and the decomposition stays in place. The tool bar
            // button is reset by hand to match the option, and is skipped if the bar is of another
            // type.
            options.presentation_mode = false;
            // The frame hands its tool bar over as a plain window.
            if (auto* bar = dynamic_cast<UI_Toolbar*>(main_window().toolbar())) {
                bar->set_button_state(diagram_cmd::presentation_mode, false);
            }
        }
    }
    request_relayout();
}

void Scenario_Win::hide_decomposition() {
    // The selected element is one inside the decomposition, not the use that owns it. The code
    // climbs from the element to its flow, and from there to the parent use.
    Qx_Ref<Qx3_Linkable> element = project().load_linkable(selection().single_id());
    if (!element) {
        return;
    }
    // The element's own diagram id is used and not the shown flow, because an element shown in
    // place belongs to a flow below the window's. A diagram of another kind casts to null and ends
    // the command.
    Qx_Ref<Qx3_Process_Flow> flow =
        ref_cast_if<Qx3_Process_Flow>(project().load_diagram(element->diagram_id()));
    Qx_Ref<Qx3_Uob_Use> parent = flow ? flow->parent_uob_use() : nullptr;
    if (!parent) {
        return;
    }
    // Id 0 stands for no chosen decomposition. The plug mode is left as it was.
    parent->set_chosen_decomposition(0);
    request_relayout();
}

// --- selection, lanes and the right click -------------------------------------------------

void Scenario_Win::move_selection_to_parent() {
    // The root flow has no flow above it, so there is nowhere to move the elements.
    if (!has_diagram() || shows_root()) {
        return;
    }
    if (Qx_Ref<Qx3_Process_Flow> parent = parent_flow(); parent && flow_ != nullptr) {
        Qx_Edit_Scope edit(project());
        flow_->move_selection_to(selection(), *parent);
        // Both flows are touched because the move takes elements from one and adds them to the
        // other.
        edit.touch(flow_);
        edit.touch(parent.get());
    }
    // The selection is emptied even if no parent flow was found, so that it cannot go on naming
    // elements which have left the shown flow.
    select_only(0);
    selection().clear();
    request_relayout();
}

void Scenario_Win::toggle_swim_lanes() {
    UI3_Diagram_Options& options = diagram_options();
    // The options are held by reference, so this flips the window's own setting; the button below
    // is then set from the new value.
    options.swim_lanes = !options.swim_lanes;
    // The frame hands its tool bar over as a plain window.
    if (auto* bar = dynamic_cast<UI_Toolbar*>(main_window().toolbar())) {
        bar->set_button_state(static_cast<std::int32_t>(scenario_cmd::swim_lanes),
                              options.swim_lanes);
    }
    request_relayout();
}

void Scenario_Win::show_context_menu(gdi::Point point) {
    if (display() == nullptr || !HasFocus()) {
        return;
    }
    const int count = selection().count();
    const bool inside = display()->point_in_rubber_band(point.x, point.y);
    // Two or more selected elements get the selection menu wherever the click lands, a single one
    // only if the click is inside the rubber band. With one selected and a click outside, the base
    // window's menu is shown.
    if (count >= 2 || (count == 1 && inside)) {
        show_selection_menu(point);
        return;
    }
    // Id 0 means that no element is under the pointer. Over an element, the rubber band is dropped
    // before the base window picks its menu.
    if (display()->element_at_point(point.x, point.y) != 0) {
        display()->drop_rubber_band();
    }
    Diagram3_Win::show_context_menu(point);
}

// --- a refused link ------------------------------------------------------------------------

void Scenario_Win::link_refused(Qx3_Linkable& origin, Qx3_Linkable& target, int code) {
    // Code 1 with an origin that has no output yet leads to a fan-in at the target; code 2 with a
    // target that has no input yet leads to a fan-out at the origin. If that other end is already
    // linked, the plain refusal is shown.
    const bool uses = is_element<Qx3_Uob_Use>(&origin) && is_element<Qx3_Uob_Use>(&target);
    const bool second_input = code == 1 && origin.outgoing_link_ids().used() == 0;
    const bool second_output = code == 2 && target.incoming_link_ids().used() == 0;
    if (!uses || !(second_input || second_output)) {
        Diagram3_Win::link_refused(origin, target, code);
        return;
    }
    // second_output doubles as the fan_out argument: false here can only mean the second-input
    // case, since all others have returned above.
    junction_insertion_.insert_junction(origin, target, second_output);
}

// Verifies the shown flow, or a flat copy of it with its expanded decompositions that is
// deleted again afterwards.
void Scenario_Win::verify_model() {
    // The flow pointer is tested before any dialog opens, and the same flow is used throughout the
    // check.
    auto* flow = this->flow();
    if (flow == nullptr) {
        return;
    }
    int choice = Sim_Validation_Options_Dialog::kActiveOnlyId;
    if (Sim_Validation_Options_Dialog(this, &choice).Execute() != IDOK) {
        return;
    }
    // The status object lives to the end of the function, so it goes away only after the window
    // has been enabled again.
    auto status = std::make_unique<UI_Job_Status>(this, kJobStatusDialog);
    // The window takes no input while the check runs. A return added between here and the matching
    // call at the end would leave it disabled.
    EnableWindow(false);
    if (choice == Sim_Validation_Options_Dialog::kWithDecompsId) {
        Qx_Ref<Qx3_Process_Flow> copy;
        {
            // The wait cursor covers only the copying and is gone before the verification starts.
            const Wait_Cursor wait;
            copy = duplicate_pflow_as_sim_model(*flow, *status);
        }
        // Without a copy nothing is verified, and control still reaches the call that enables the
        // window again.
        if (copy) {
            verify_simulation_model(this, *copy);
            (void)project().delete_component(copy.get()); // best effort: a copy for the check only
        }
    } else {
        verify_simulation_model(this, *flow);
    }
    EnableWindow(true);
}
