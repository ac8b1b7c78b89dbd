// The commands of the scenario window: processes and junctions added, decompositions shown in
// place, elements moved to the parent flow, the swim-lane toggle, the right
// click's choice of pop-up, the junction a refused link gets, and the table that reaches the
// window's command groups.
#include "views/ui/Scenario_Win.h"

#include "costing/ui/UI_Cost_Analysis_Host.h"
#include "dialogs/Create_Junct_Dialog.h"
#include "dialogs/Edit_Junct_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Duplicate_PFlow.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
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
#include "views/ui/Diagram3_Quick_Add.h"

#include <memory>

namespace {

constexpr unsigned kAddProcessHelp = 1160;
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
constexpr unsigned kAddJunctionHelp = 1162;
constexpr const char* kProcessName = "Process Name";
constexpr const char* kJunctionCreated = "The junction was successfully created.";
constexpr const char* kInPlaceConflict = "This diagram has one or more decomps shown in place.\n"
                                         "Unable to display the diagram in presentation mode.";
constexpr int kCycleCode = 6;
// The link that puts the old one back; never refused on purpose.
constexpr int kRestoreStep = 4;

// The junction insertion's injected refusal (tests): the step and the code, spent once.
int g_refused_step = 0;
int g_refused_code = 0;

int make_link(int step, Qx3_Linkable& from, Qx3_Linkable& to, Qx3_Project& project) {
    if (step != kRestoreStep && step == g_refused_step) {
        g_refused_step = 0;
        return g_refused_code;
    }
    Qx_Ref<Qx3_Diagram> in = project.load_diagram(from.diagram_id());
    return in ? from.link_to(to, *in) : kCycleCode;
}

} // namespace

void Scenario_Win::inject_link_refusal(int step, int code) {
    g_refused_step = step;
    g_refused_code = code;
}

void Scenario_Win::register_commands() {
    for (const unsigned id : {scenario_cmd::add_process, scenario_cmd::add_process_button}) {
        on_command(id, [this] {
            if (!help_check(kAddProcessHelp)) {
                this->add_process();
            }
        });
    }
    for (const unsigned id :
         {scenario_cmd::add_junction, scenario_cmd::add_fan_in, scenario_cmd::add_fan_out}) {
        on_command(id, [this, id] { this->add_junction(id); });
    }
    decomposition_commands_.register_commands();
    for (const unsigned id : {scenario_cmd::open_decomp, scenario_cmd::open_decomp_button}) {
        on_enable(id, [this](TCommandEnabler& e) {
            e.Enable(has_diagram() &&
                     (bool(decomposition_commands_.selected_use()) || any_decomposition()));
        });
    }
    on_enable(scenario_cmd::create_decomp, [this](TCommandEnabler& e) { e.Enable(has_diagram()); });
    on_command(diagram_cmd::show_decomp_in_place,
               [this] { show_decomposition_in_place(Qx3_Plug_Mode::apart); });
    on_command(diagram_cmd::expand_decomp,
               [this] { show_decomposition_in_place(Qx3_Plug_Mode::plugged); });
    on_command(diagram_cmd::hide_decomp, [this] { hide_decomposition(); });
    on_command(scenario_cmd::move_to_parent, [this] { move_selection_to_parent(); });
    on_command(scenario_cmd::swim_lanes, [this] { toggle_swim_lanes(); });
    on_enable(scenario_cmd::swim_lanes,
              [this](TCommandEnabler& e) { e.Enable(diagram_options().presentation_mode); });
    // The matrix window of the root flow, from the toolbar; the menu's command is the frame's.
    on_command(scenario_cmd::matrix_button, [this] {
        if (has_diagram()) {
            this->main_window().show_diagram_window(window_kind::matrix, root_diagram().id(), 0);
        }
    });
    on_command(kSimGoals, [this] {
        if (!help_check(kSimGoalsHelp) && has_diagram()) {
            (void)Sim_Goals_Dialog(root_diagram(), this).Execute();
        }
    });
    on_command(kSimReports, [this] {
        auto* flow = this->flow();
        if (!help_check(kSimReportsHelp) && flow != nullptr) {
            (void)Sim_Reports_Dialog(*flow, this).Execute();
        }
    });
    on_command(kVerifyModel, [this] {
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

bool Scenario_Win::any_decomposition() const {
    const auto uses = flow_ != nullptr ? flow_->uob_uses() : nullptr;
    for (int i = 0; uses && i < uses->count(); ++i) {
        if (uses->item_at(i)->has_decomposition()) {
            return true;
        }
    }
    return false;
}

// --- processes and junctions ----------------------------------------------------------------

namespace {

struct Process_Kind {
    using Item = Qx3_UOB;
    using Diagram = Qx3_Process_Flow;
    static bool add_many(Diagram& flow, TWindow* window) { return add_processes(flow, window); }
    static Qx_Pool& pool(Qx3_Project& project) { return project.uob_pool(); }
    static Qx_Ref<Item> create(Qx3_Project& project) { return project.create_uob(nullptr); }
    static void default_name(Item& process) { set_default_process_name(process); }
    static Qx_Ref<Qx3_Uob_Use> create_use(Qx3_Project& project, Item& process, Diagram& flow) {
        return project.create_uob_use(process, flow, true);
    }
    static constexpr const char* name_prompt = kProcessName;
};

} // namespace

void Scenario_Win::add_process() {
    quick_add_use<Process_Kind>(*this, flow(),
                                [this](Qx3_Uob_Use& use) { select_new_process_use(use); });
}

// A fan-out junction stays selected, so that each further process becomes another branch.
void Scenario_Win::select_new_process_use(Qx3_Uob_Use& use) {
    Qx_Ref<Qx3_Linkable> selected = project().load_linkable(selection().single_id());
    const auto* junction = element_as<Qx3_Junction>(selected.get());
    if (junction == nullptr || junction->fan() != Qx3_Junction::fan_out ||
        selection().count() != 1) {
        select_only(use.id());
    }
}

bool Scenario_Win::make_junction(const Junction_Choice& choice) {
    Qx_Ref<Qx3_Junction> junction = project().create_junction(*flow_, choice.fan, choice.type);
    if (!junction) {
        show_error_code(status_code(project().status()));
        return false;
    }
    if (quick_detailing_applies()) {
        link_selected_to_new(*junction);
        select_only(junction->id());
    } else {
        ui_driver().message_box(this, kJunctionCreated, "Info", MB_ICONINFORMATION);
    }
    return true;
}

void Scenario_Win::add_junction(unsigned command) {
    if (flow_ == nullptr) {
        return;
    }
    Junction_Choice choice;
    choice.type = Qx3_Junction_Type::async_and;
    choice.fan =
        command == scenario_cmd::add_fan_out ? Qx3_Junction::fan_out : Qx3_Junction::fan_in;
    if (command == scenario_cmd::add_junction) {
        if (help_check(kAddJunctionHelp)) {
            return;
        }
    } else if (quick_detailing_applies()) {
        make_junction(choice);
        request_relayout();
        return;
    }
    int made = 0;
    while (run_and_delete_dialog(std::make_unique<Create_Junct_Dialog>(choice, this)) == IDOK) {
        made += make_junction(choice) ? 1 : 0;
    }
    if (made > 0) {
        request_relayout();
    }
}

// --- decompositions -----------------------------------------------------------------------

void Scenario_Win::show_decomposition_in_place(Qx3_Plug_Mode mode) {
    Qx_Ref<Qx3_Uob_Use> use = project().load_uob_use(selection().single_id());
    if (!use) {
        return;
    }
    Qx_List list(true);
    append_uob_use_decompositions(list, *use, false);
    Qx_Ref<Qx3_Diagram> chosen = choose_decomposition(this, list);
    if (!chosen) {
        return;
    }
    {
        Qx_Edit_Scope edit(project());
        use->set_chosen_decomposition(chosen->id());
        use->set_plug_decomposition(mode);
        edit.touch(use.get());
    }
    UI3_Diagram_Options& options = diagram_options();
    if (mode == Qx3_Plug_Mode::apart && options.presentation_mode &&
        options.replace_marked_with_decomps && router() != nullptr) {
        router()->route();
        bool in_place = false;
        for (W_TNode<Qx3_Routed_Elmt>* node = router()->layout_elements().head();
             node != nullptr && !in_place; node = node->next) {
            in_place = node->item->component() == nullptr;
        }
        if (in_place) {
            ui_driver().message_box(this, kInPlaceConflict, "Info", MB_OK);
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
    Qx_Ref<Qx3_Linkable> element = project().load_linkable(selection().single_id());
    if (!element) {
        return;
    }
    Qx_Ref<Qx3_Process_Flow> flow =
        ref_cast_if<Qx3_Process_Flow>(project().load_diagram(element->diagram_id()));
    Qx_Ref<Qx3_Uob_Use> parent = flow ? flow->parent_uob_use() : nullptr;
    if (!parent) {
        return;
    }
    parent->set_chosen_decomposition(0);
    request_relayout();
}

// --- selection, lanes and the right click -------------------------------------------------

void Scenario_Win::move_selection_to_parent() {
    if (!has_diagram() || shows_root()) {
        return;
    }
    if (Qx_Ref<Qx3_Process_Flow> parent = parent_flow(); parent && flow_ != nullptr) {
        Qx_Edit_Scope edit(project());
        flow_->move_selection_to(selection(), *parent);
        edit.touch(flow_);
        edit.touch(parent.get());
    }
    select_only(0);
    selection().clear();
    request_relayout();
}

void Scenario_Win::toggle_swim_lanes() {
    UI3_Diagram_Options& options = diagram_options();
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
    if (count >= 2 || (count == 1 && inside)) {
        show_selection_menu(point);
        return;
    }
    if (display()->element_at_point(point.x, point.y) != 0) {
        display()->drop_rubber_band();
    }
    Diagram3_Win::show_context_menu(point);
}

// --- a refused link ------------------------------------------------------------------------

void Scenario_Win::link_refused(Qx3_Linkable& origin, Qx3_Linkable& target, int code) {
    const bool uses = is_element<Qx3_Uob_Use>(&origin) && is_element<Qx3_Uob_Use>(&target);
    const bool second_input = code == 1 && origin.outgoing_link_ids().used() == 0;
    const bool second_output = code == 2 && target.incoming_link_ids().used() == 0;
    if (!uses || !(second_input || second_output)) {
        Diagram3_Win::link_refused(origin, target, code);
        return;
    }
    if (origin.link_would_close_cycle(target)) {
        show_link_error(kCycleCode, this);
        return;
    }
    insert_junction(origin, target, second_output);
}

// The old link goes and three links take its place. Each may still be refused: then the
// links made are taken back with the junction, the old link is made again and the refusal
// shown, so the flow is as it was.
void Scenario_Win::insert_junction(Qx3_Linkable& origin, Qx3_Linkable& target, bool fan_out) {
    const std::optional<Qx3_Junction_Type> type = prompt_junction_type(this);
    if (!type) {
        return;
    }
    Qx3_Linkable& joined = fan_out ? origin : target;
    Qx_Ref<Qx3_Process_Flow> flow = project().load_process_flow(joined.diagram_id());
    Qx_Ref<Qx3_Link> old_link =
        fan_out ? joined.first_outgoing_link() : joined.first_incoming_link();
    Qx_Ref<Qx3_Linkable> other = fan_out ? joined.first_successor() : joined.first_predecessor();
    if (!flow || !old_link || !other) {
        return;
    }
    Qx_Ref<Qx3_Junction> junction = project().create_junction(
        *flow, fan_out ? Qx3_Junction::fan_out : Qx3_Junction::fan_in, *type);
    if (!junction) {
        show_error_code(status_code(project().status()));
        return;
    }
    const Qx3_Link_Type link_type = old_link->link_type();
    if (const Qx_Status status = project().delete_component(old_link.get()); !succeeded(status)) {
        // The old link stays: the junction is taken back and the refusal shown.
        (void)project().delete_component(junction.get()); // best effort: not linked yet
        show_error_code(status_code(status));
        return;
    }
    old_link.reset();
    struct Step {
        Qx3_Linkable* from;
        Qx3_Linkable* to;
    };
    const Step steps[] = {
        fan_out ? Step{&origin, junction.get()} : Step{other.get(), junction.get()},
        fan_out ? Step{junction.get(), other.get()} : Step{&origin, junction.get()},
        fan_out ? Step{junction.get(), &target} : Step{junction.get(), &target},
    };
    int refusal = 0;
    for (int i = 0; i < 3 && refusal == 0; ++i) {
        refusal = make_link(i + 1, *steps[i].from, *steps[i].to, project());
    }
    if (refusal != 0) {
        ::unlink_element(*junction);
        (void)project().delete_component(
            junction.get()); // taking back: the first failure is answered
        Qx3_Linkable& from = fan_out ? origin : *other;
        Qx3_Linkable& to = fan_out ? *other : target;
        if (make_link(kRestoreStep, from, to, project()) == 0) {
            if (Qx_Ref<Qx3_Link> restored = from.find_link_to(to)) {
                restored->set_link_type(link_type);
            }
        }
        show_link_error(refusal, this);
    }
    request_relayout();
}

// Verifies the shown flow, or a flat copy of it with its expanded decompositions that is
// deleted again afterwards.
void Scenario_Win::verify_model() {
    auto* flow = this->flow();
    if (flow == nullptr) {
        return;
    }
    int choice = Sim_Validation_Options_Dialog::kActiveOnlyId;
    if (Sim_Validation_Options_Dialog(this, &choice).Execute() != IDOK) {
        return;
    }
    auto status = std::make_unique<UI_Job_Status>(this, kJobStatusDialog);
    EnableWindow(false);
    if (choice == Sim_Validation_Options_Dialog::kWithDecompsId) {
        Qx_Ref<Qx3_Process_Flow> copy;
        {
            const Wait_Cursor wait;
            copy = duplicate_pflow_as_sim_model(*flow, *status);
        }
        if (copy) {
            verify_simulation_model(this, *copy);
            (void)project().delete_component(copy.get()); // best effort: a copy for the check only
        }
    } else {
        verify_simulation_model(this, *flow);
    }
    EnableWindow(true);
}
