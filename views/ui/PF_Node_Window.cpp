/*
 * Runs the window that lists a project's process flows and uses, as an indented list or one of two
 * trees, and carries out commands on the current node. Commands arrive through EvCommand, which
 * decides a few itself and passes the others to the handlers registered in the constructor. Most
 * handlers look up the current component, act only if it has the right type, and refresh the list
 * after changing the project. Deletions are announced to the other child windows by message, and
 * this window refreshes when such a message names something it lists.
 */
#include "views/ui/PF_Node_Window.h"

#include "costing/ui/UI_Cost_Analysis_Host.h"
#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Sim_Edit_Commands.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Component_Node_List.h"
#include "idef3/Duplicate_PFlow.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Indented_Node.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/ui/UI3_Project_Output_Manager.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TMenu.h"
#include "platform/ui/Win_App.h"
#include "shell/Edit_Glossary_Dialog.h"
#include "shell/Quick_PItem_Dialog.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Status_Bar.h"
#include "views/PF_Node_Bitmaps.h"
#include "views/ui/PF_Node_Screen_Display.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned kTitleText = 3496;
constexpr unsigned kProcessNameText = 3513;
constexpr unsigned kScenarioNameText = 3470;
constexpr unsigned kDecompNameText = 3454;
constexpr unsigned kNewItemNameText = 1157;
constexpr unsigned kElementsCopiedText = 3499;
constexpr unsigned kDuplicatingText = 3498;
constexpr int kJobStatusDialog = 288;

// Context-help topics.
constexpr unsigned kAddProcessHelp = 1160;
constexpr unsigned kAddScenarioHelp = 1180;
constexpr unsigned kAddDecompositionHelp = 1140;
constexpr unsigned kDuplicateHelp = 1181;

constexpr unsigned kPerformAnalysisHelp = 1148;
constexpr unsigned kAnalysisReportsHelp = 1150;

// The cost items the pop-ups get while they are prepared: the cost editor on every node's,
// the analysis of the flow on a flow's.
constexpr const char* kAnalysisInfoItem = "Edit Analysis Info...";
constexpr const char* kPerformAnalysisItem = "&Perform Analysis...";
constexpr const char* kAnalysisReportsItem = "V&iew Analysis Reports...";

bool is_diagram(const Qx_Component* c) {
    return is_element<Qx3_Diagram>(c);
}

bool is_use(const Qx_Component* c) {
    return is_element<Qx3_Uob_Use>(c);
}

// The id of the top-level diagram above a diagram; a top-level diagram's own.
std::uint32_t root_id_of(const Qx3_Diagram& diagram) {
    // A diagram without a parent use is its own root. If no root can be found above a
    // decomposition, its own id serves instead, so the result always names a diagram.
    if (diagram.parent_use_id() == 0) {
        return diagram.id();
    }
    const Qx_Ref<Qx3_Diagram> root = root_diagram(diagram);
    return root ? root->id() : diagram.id();
}

} // namespace

PF_Node_Window::PF_Node_Window(Qx3_Project& project, bool maximised, Qx_Main_Window& main_window,
                               int hold_count, int mode)
    : UI_Node_Window(project, main_window, maximised, hold_count, mode), project3_(project),
      popups_(TMenu::load(popup_menu)) {
    // The pop-ups are loaded once here and reused by popup_for for as long as the window exists.
    register_pf_handlers();
    register_cost_handlers();
    register_pf_enablers();
}

PF_Node_Window::~PF_Node_Window() = default;

bool PF_Node_Window::Create() {
    // The title is set only after the base has created the window, because it changes the caption.
    if (!UI_Node_Window::Create()) {
        return false;
    }
    update_title();
    return true;
}

void PF_Node_Window::init_view() {
    // The three modes share the project's id and differ only in window kind; a mode that is
    // neither tree counts as the node list.
    std::int32_t kind = window_kind::node_list;
    if (mode() == vertical_tree_mode) {
        kind = window_kind::vertical_tree;
    } else if (mode() == horizontal_tree_mode) {
        kind = window_kind::horizontal_tree;
    }
    set_identity(kind, project().id());
}

void PF_Node_Window::refresh_view() {
    // The order is one setting for every process-flow list, and the list made last sets it
    // (a printout may have made one in its own order meanwhile).
    const bool alphabetical = main_window().user_options().nodelist_options().sort_alphabetical;
    const std::uint8_t wanted = alphabetical ? alphabetical_order : precedence_order;
    if (list() != nullptr && node_list_order_flag() != wanted) {
        // This list is made only for the side effect of its constructor, which sets the shared
        // order, and is dropped at once. Without it the refresh below could sort by the order of
        // another list. On a first refresh there is no list yet, and make_node_list brings the
        // order with it.
        const Component_Node_List order_setter(project3(), wanted);
    }
    UI_Node_Window::refresh_view();
    update_title();
}

std::unique_ptr<Qx_Indented_Node_List> PF_Node_Window::make_node_list() {
    // Must read the same option as refresh_view, which compares the order in force with it.
    const bool alphabetical = main_window().user_options().nodelist_options().sort_alphabetical;
    return std::make_unique<Component_Node_List>(project3(), alphabetical ? alphabetical_order
                                                                          : precedence_order);
}

std::unique_ptr<Node_Screen_Display> PF_Node_Window::make_node_drawer() {
    auto bitmaps = std::make_unique<PF_Node_Bitmaps>();
    std::unique_ptr<UI_Node_Drawer> drawer;
    if (mode() == vertical_tree_mode) {
        drawer = std::make_unique<UI_Vert_Node_Tree_Drawer>(std::move(bitmaps));
    } else if (mode() == horizontal_tree_mode) {
        drawer = std::make_unique<UI_Node_Tree_Drawer>(std::move(bitmaps));
    } else {
        drawer = std::make_unique<UI_Indented_Node_Drawer>(std::move(bitmaps));
    }
    // The display keeps to the list it is given here, so the list must have been made before.
    return std::make_unique<PF_Node_Screen_Display>(*list(), *this, std::move(drawer));
}

void PF_Node_Window::update_title() {
    std::string text = load_res_string(kTitleText);
    text += " : ";
    text += project().name();
    // Cuts the text by bytes, so a long project name loses its end.
    if (text.size() > title_limit) {
        text.resize(title_limit);
    }
    // The view pane is shared by every child and shows the active one, so it is written each
    // time; the caption only when it changes, so that repeated refreshes do not flicker it.
    if (UI_Status_Bar* bar = main_window().status_bar()) {
        bar->set_view_text(text.c_str());
    }
    if (caption_ == text) {
        return;
    }
    caption_ = text;
    SetCaption(text.c_str());
}

Qx_Ref<Qx3_Diagram> PF_Node_Window::current_diagram() const {
    Qx_Component* component = current_component();
    if (auto* diagram = element_as<Qx3_Diagram>(component)) {
        // adopt takes over a reference without adding one, so one is added first; otherwise
        // releasing the result would take away a reference held elsewhere.
        diagram->add_reference();
        return Qx_Ref<Qx3_Diagram>::adopt(diagram);
    }
    if (auto* use = element_as<Qx3_Uob_Use>(component)) {
        // A use stands for the flow it is placed in, so commands that need a diagram also work
        // from a use. With another component or no node the result is null.
        return use->process_flow();
    }
    return nullptr;
}

bool PF_Node_Window::prompt_for_names() const {
    return main_window().user_options().prompt_for_name;
}

// --- commands -------------------------------------------------------------------------------

bool PF_Node_Window::EvCommand(unsigned id, unsigned notify) {
    // In the branches below, false means that the command was not handled here, which leaves it to
    // the frame.
    if (id == pf_node_cmd::help || id == pf_node_cmd::toolbar_help) {
        // Without a node the frame's help runs.
        Qx_Component* component = current_component();
        if (component == nullptr) {
            return false;
        }
        main_window().show_model_help(component->id());
        return true;
    }
    if (id == pf_node_cmd::open_scenario || id == pf_node_cmd::open_scenario_button) {
        // From F5 or the toolbar the node's own diagram opens; the menu's command, and any
        // without a node, runs the frame's Open Scenario dialog.
        Qx_Ref<Qx3_Diagram> diagram = current_diagram();
        if (!diagram || (id == pf_node_cmd::open_scenario && notify == kCommandFromMenu)) {
            return false;
        }
        open_current_diagram();
        return true;
    }
    if (id == pf_node_cmd::object_matrix || id == pf_node_cmd::object_matrix_button) {
        // Likewise: the matrix of the top-level diagram above the node's own.
        Qx_Ref<Qx3_Diagram> diagram = current_diagram();
        if (!diagram || (id == pf_node_cmd::object_matrix && notify == kCommandFromMenu)) {
            return false;
        }
        // Goes by the root id: for a decomposition two levels down, the matrix of its scenario is
        // shown, not one of its own.
        main_window().show_diagram_window(window_kind::matrix, root_id_of(*diagram), 0);
        return true;
    }
    if (id == pf_node_cmd::project_summary) {
        // The frame's own handler (not routed back here); the summary may rename the project.
        const bool handled = main_window().TFrameWindow::EvCommand(id, notify);
        update_title();
        return handled;
    }
    return UI_Node_Window::EvCommand(id, notify);
}

void PF_Node_Window::register_pf_handlers() {
    for (const unsigned id :
         {pf_node_cmd::add_process, pf_node_cmd::add_process_button, pf_node_cmd::add_processes}) {
        // A true result from context_help means that the command was taken as a request for help,
        // so the action is skipped. The other handlers with a help topic follow the same pattern.
        on_command(id, [this] {
            if (!context_help(kAddProcessHelp)) {
                add_process_command();
            }
        });
    }
    on_command(pf_node_cmd::add_scenario, [this] {
        if (!context_help(kAddScenarioHelp)) {
            add_scenario_command();
        }
    });
    on_command(pf_node_cmd::add_decomposition, [this] {
        if (!context_help(kAddDecompositionHelp)) {
            add_decomposition_command();
        }
    });
    on_command(pf_node_cmd::add_scenario_or_decomposition, [this] {
        // On a use this adds a decomposition; on other nodes, and with no node at all, it adds a
        // scenario.
        if (is_use(current_component())) {
            add_decomposition_command();
        } else {
            add_scenario_command();
        }
    });
    on_command(pf_node_cmd::duplicate, [this] {
        if (context_help(kDuplicateHelp) || current_node() == nullptr) {
            return;
        }
        duplicate_selected();
        // Runs even if the user cancelled the name prompt; the list is then simply rebuilt.
        refresh_view();
    });
    on_command(pf_node_cmd::convert_to_scenario, [this] {
        if (Qx_Component* component = current_component()) {
            const Wait_Cursor wait;
            convert_to_scenario(*component);
        }
        // The selection is dropped and the list rebuilt whether or not something was converted.
        select_only(nullptr);
        refresh_view();
    });
    on_command(pf_node_cmd::edit_elaboration, [this] {
        if (Qx_Component* component = current_component()) {
            edit_element_elaboration(*component, this);
        }
    });
    for (const unsigned id :
         {pf_node_cmd::edit_purpose, pf_node_cmd::edit_viewpoint, pf_node_cmd::edit_context}) {
        // Each handler keeps its own copy of the id, from which edit_diagram_text chooses the text
        // to edit.
        on_command(id, [this, id] { edit_diagram_text(id); });
    }
    on_command(pf_node_cmd::edit_attachment, [this] {
        if (Qx_Component* component = current_component()) {
            edit_element_attachments(component, this);
        }
    });
    on_command(pf_node_cmd::export_text, [this] { this->export_text(); });
    on_command(pf_node_cmd::open_diagram, [this] { open_current_diagram(); });
    // The pop-up has its own ids for expanding and collapsing; they are sent on as the node
    // window's commands, as if chosen from the menu.
    on_command(pf_node_cmd::expand_one,
               [this] { EvCommand(node_cmd::expand_one, kCommandFromMenu); });
    on_command(pf_node_cmd::collapse_one,
               [this] { EvCommand(node_cmd::collapse_one, kCommandFromMenu); });
    // Sent by delete_selected of another window, with the component's id in the second parameter.
    // The list is rebuilt only if it holds that key, so unrelated deletions cost no refresh.
    on_message(frame_msg::component_deleted, [this](WPARAM, LPARAM id) -> LRESULT {
        if (list() != nullptr && list()->find_by_key(static_cast<std::uint32_t>(id)) != nullptr) {
            refresh_view();
        }
        return 0;
    });
}

// The enablers look at the current node each time they are asked, so they need no update when the
// selection changes.
void PF_Node_Window::register_pf_enablers() {
    on_enable(pf_node_cmd::duplicate,
              [this](TCommandEnabler& e) { e.Enable(is_diagram(current_component())); });
    for (const unsigned id :
         {pf_node_cmd::add_process, pf_node_cmd::add_process_button, pf_node_cmd::add_processes}) {
        on_enable(id, [this](TCommandEnabler& e) {
            Qx_Component* component = current_component();
            // A process is added to a flow, so the commands are off on a use and without a node.
            e.Enable(component != nullptr && !is_use(component));
        });
    }
    on_enable(pf_node_cmd::add_decomposition,
              [this](TCommandEnabler& e) { e.Enable(is_use(current_component())); });
    for (const unsigned id : {node_cmd::remove, node_cmd::remove_button}) {
        // Removal works on the whole selection, unlike the commands that go by the current node.
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(selection().count() > 0); });
    }
    for (const unsigned id : {node_cmd::expand_one, node_cmd::collapse_one}) {
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(current_node() != nullptr); });
    }
}

// The simulation and cost editors of the current node's component, and the cost analysis of
// a current process flow; without such a node they do nothing.
void PF_Node_Window::register_cost_handlers() {
    on_command(pf_node_cmd::objects, [this] {
        if (auto* use = element_as<Qx3_Uob_Use>(current_component())) {
            edit_element_sim_objects(*use, this);
        }
    });
    on_command(pf_node_cmd::simulation_info, [this] {
        if (Qx_Component* component = current_component()) {
            edit_component_sim_info(*component, this);
        }
    });
    on_command(pf_node_cmd::activity_cost, [this] {
        if (Qx_Component* component = current_component()) {
            edit_component_cost(*component, this);
        }
    });
    on_command(pf_node_cmd::analysis, [this] {
        auto* flow = element_as<Qx3_Process_Flow>(current_component());
        // Help is tested first, so it can be had without a flow selected; only the analysis itself
        // needs one.
        if (!context_help(kPerformAnalysisHelp) && flow != nullptr) {
            perform_cost_analysis(*flow, this);
            main_window().update_status_bar();
        }
    });
    on_command(pf_node_cmd::analysis_reports, [this] {
        auto* flow = element_as<Qx3_Process_Flow>(current_component());
        if (!context_help(kAnalysisReportsHelp) && flow != nullptr) {
            view_cost_analysis_report(*flow, this);
        }
    });
}

void PF_Node_Window::add_process_command() {
    auto* typed = element_as<Qx3_Process_Flow>(current_component());
    if (typed == nullptr) {
        return;
    }
    Qx3_Process_Flow& flow = *typed;
    // There are three ways from here: without quick detailing the full dialog adds processes, with
    // it and no name prompt a default-named process is made, and with the prompt the user picks or
    // names one item.
    if (!quick_detailing_applies()) {
        if (add_processes(flow, this)) {
            refresh_view();
        }
        return;
    }
    if (!prompt_for_names()) {
        add_process(flow, nullptr);
        return;
    }
    // The dialog gets this reference and leaves its choice in it, so it must outlive the dialog.
    Qx_Ref<Qx_Pool_Item> item;
    Quick_PItem_Dialog dialog(item, project3().uob_pool(), load_res_string(kProcessNameText), this);
    if (dialog.Execute() == IDOK) {
        // The cast gives null if the chosen item is not a UOB, and then nothing is added.
        if (Qx_Ref<Qx3_UOB> uob = ref_cast_if<Qx3_UOB>(std::move(item))) {
            add_process(flow, std::move(uob));
        }
    }
}

void PF_Node_Window::add_process(Qx3_Process_Flow& flow, Qx_Ref<Qx3_UOB>&& process) {
    Qx3_Project& project = project3();
    // An empty reference asks for a new process with a default name. If one cannot be created, the
    // flow stays as it was.
    if (!process) {
        process = project.create_uob(nullptr);
        if (!process) {
            return;
        }
        set_default_process_name(*process);
    }
    // The list is refreshed only if the use was really made.
    if (Qx_Ref<Qx3_Uob_Use> use = project.create_uob_use(*process, flow, true)) {
        refresh_view();
    }
}

void PF_Node_Window::add_scenario_command() {
    // The prompt is skipped only when quick detailing applies and names are not asked for;
    // cancelling the prompt adds nothing.
    if (quick_detailing_applies() && !prompt_for_names()) {
        add_scenario(nullptr);
        return;
    }
    std::string name;
    if (ask_one_line(name, this, kScenarioNameText, name_limit)) {
        add_scenario(name.c_str());
    }
}

void PF_Node_Window::add_scenario(const char* name) {
    Qx_Ref<Qx3_Process_Flow> flow = project3().create_process_flow(name);
    if (!flow) {
        return;
    }
    // Having no parent use is what makes the flow a scenario; root_id_of and popup_for test for
    // the same thing.
    flow->set_parent_uob_use(nullptr);
    // Covers both the quick path, which passes null, and a prompt confirmed with an empty line.
    if (name == nullptr || *name == '\0') {
        set_default_diagram_name(*flow);
    }
    // The list must be rebuilt before its last row is looked up, since the new flow is not in the
    // old rows.
    list()->refresh(true);
    if (current_node() != nullptr) {
        Qx_Indented_Node* last = list()->node_at_row(list()->row_count() - 1);
        select_only(last);
        // Scrolls only if the row is out of view, so the picture does not jump without need.
        if (last != nullptr && !display()->is_visible(*last)) {
            display()->make_visible(*last);
        }
    } else {
        select_only(nullptr);
    }
    refresh_view();
}

void PF_Node_Window::add_decomposition_command() {
    if (auto* use = element_as<Qx3_Uob_Use>(current_component())) {
        add_decomposition(*use, quick_detailing_applies());
    }
}

void PF_Node_Window::add_decomposition(Qx3_Uob_Use& use, bool quick) {
    Qx_Ref<Qx3_Process_Flow> flow;
    std::string name;
    // On the quick path name stays empty, so the flow gets a default name below, just as it does
    // after an empty answer. A cancelled prompt leaves flow null and ends the command.
    if (quick && !prompt_for_names()) {
        flow = project3().create_process_flow(nullptr);
    } else if (ask_one_line(name, this, kDecompNameText, name_limit)) {
        flow = project3().create_process_flow(name.c_str());
    }
    if (!flow) {
        return;
    }
    // The link to the use makes the new flow a decomposition; without it the flow would be listed
    // as a scenario.
    flow->set_parent_uob_use(&use);
    if (name.empty()) {
        set_default_diagram_name(*flow);
    }
    refresh_view();
}

void PF_Node_Window::convert_to_scenario(Qx_Component& component) const {
    auto* flow = element_as<Qx3_Process_Flow>(&component);
    // Components other than process flows are left alone, and so is a flow without a parent use,
    // which is a scenario already.
    if (flow == nullptr || flow->parent_use_id() == 0) {
        return;
    }
    // The use is found through the parent id, so this must come before the link is cut below. Its
    // chosen decomposition is reset to 0 so that it does not go on naming a flow that no longer
    // belongs to it.
    if (Qx_Ref<Qx3_Linkable> parent = project3().load_linkable(flow->parent_use_id())) {
        if (auto* use = element_as<Qx3_Uob_Use>(parent.get())) {
            use->set_chosen_decomposition(0);
        }
    }
    flow->set_parent_uob_use(nullptr);
}

void PF_Node_Window::open_current_diagram() {
    Qx_Ref<Qx3_Diagram> diagram = current_diagram();
    if (!diagram) {
        return;
    }
    const std::uint32_t root_id = root_id_of(*diagram);
    // The last argument names the diagram to show below the root, or 0 for the root itself.
    // Decomposition 30 under scenario 12 gives 12 and 30; scenario 12 gives 12 and 0.
    main_window().show_diagram_window(window_kind::scenario, root_id,
                                      root_id == diagram->id() ? 0 : diagram->id());
}

void PF_Node_Window::edit_diagram_text(unsigned command) {
    auto* typed = element_as<Qx3_Diagram>(current_component());
    if (typed == nullptr) {
        return;
    }
    Qx3_Diagram& diagram = *typed;
    constexpr unsigned kPurposeTitle = 3462;
    constexpr unsigned kContextTitle = 3463;
    constexpr unsigned kViewpointTitle = 3464;
    // Holds a reference for as long as the dialog edits the glossary. The command picks both text
    // and title, and an id that is neither purpose nor viewpoint means the context.
    Qx_Ref<Qx_Glossary> glossary;
    unsigned title = kPurposeTitle;
    if (command == pf_node_cmd::edit_purpose) {
        glossary = diagram.obtain_purpose();
    } else if (command == pf_node_cmd::edit_viewpoint) {
        glossary = diagram.obtain_viewpoint();
        title = kViewpointTitle;
    } else {
        glossary = diagram.obtain_context();
        title = kContextTitle;
    }
    if (!glossary) {
        return;
    }
    Edit_Glossary_Dialog dialog(*glossary, this, load_res_string(title));
    (void)dialog.Execute();
}

void PF_Node_Window::export_text() {
    // With a current diagram only that diagram is exported, without one the whole project. The
    // reference keeps the diagram alive until the export has ended, since the manager gets a plain
    // pointer.
    Qx_Ref<Qx3_Diagram> diagram = current_diagram();
    UI3_Project_Output_Manager manager(project3(), this,
                                       diagram ? UI3_Project_Output_Manager::kind_diagram
                                               : UI3_Project_Output_Manager::kind_project,
                                       diagram.get(), false);
    manager.run_export();
    update_selection_text();
}

void PF_Node_Window::duplicate_selected() {
    Qx_Component* component = current_component();
    if (component == nullptr) {
        return;
    }
    std::string name;
    auto* typed = element_as<Qx3_Process_Flow>(component);
    // The name is asked for before the type is tested; a cancelled prompt or a component that is
    // no process flow ends the command with nothing copied.
    if (!ask_one_line(name, this, kNewItemNameText, name_limit) || typed == nullptr) {
        return;
    }
    Qx3_Process_Flow& flow = *typed;
    UI_Job_Status status(this, kJobStatusDialog);
    status.set_counter_label(load_res_string(kElementsCopiedText));
    const std::string operation = std::string(load_res_string(kDuplicatingText)) + flow.name_text();
    status.set_operation(operation.c_str());
    const Wait_Cursor wait;
    // Keeps input away from this window while the elements are copied, as a command in between
    // could change the flow being read. It must be enabled again before returning, or the window
    // would stay dead.
    EnableWindow(false);
    // The returned reference is not used further; the command's handler refreshes the list
    // afterwards.
    Qx_Ref<Qx3_Process_Flow> copy = duplicate_pflow(flow, status, name.c_str());
    EnableWindow(true);
}

// Deleting a flow deletes what stands in it and below it; a selected use or decomposition of
// that flow is then gone already and is passed over without a word.
bool PF_Node_Window::delete_selected() {
    const int count = selection().count();
    bool yes = false;
    // A single element gets a question of its own, worded for diagrams or for other elements; from
    // two on, one question covers them all and shows their number.
    if (count < 2) {
        Qx_Component* component = current_component();
        if (component == nullptr) {
            return false;
        }
        auto* diagram = element_as<Qx3_Diagram>(component);
        yes = diagram != nullptr ? confirm_delete_diagram(this, *diagram)
                                 : confirm_delete_element(this, *component);
    } else {
        yes = confirm_delete_selected(this, count);
    }
    if (!yes) {
        return false;
    }
    // The components are gathered before the first deletion, so that the selection is not being
    // walked while deletions change the project. Nodes without a component are left out.
    std::vector<Qx_Component*> doomed;
    W_TList_Iterator<Qx_Indented_Node> it(selection());
    while (Qx_Indented_Node* node = it.next_item()) {
        if (Qx_Component* component = node->component()) {
            doomed.push_back(component);
        }
    }
    std::vector<std::uint32_t> deleted;
    for (Qx_Component* component : doomed) {
        if (component->is_deleted()) {
            continue;
        }
        const Wait_Cursor wait;
        // A refused deletion is shown and ends the command; what went before stays deleted,
        // and the refused one keeps all it would have taken with it.
        if (const Qx_Status status = delete_whole(project(), *component); !succeeded(status)) {
            show_error_code(status_code(status));
            break;
        }
        // Records only what was deleted directly. What went along with it is not announced by an
        // id of its own.
        deleted.push_back(component->id());
    }
    // The other windows let go of what showed a deleted diagram.
    for (TMDIChild* child : frame().children()) {
        // This window skips itself, so refreshing its own list is left to the code that called it.
        if (child == this) {
            continue;
        }
        for (const std::uint32_t id : deleted) {
            child->SendMessage(frame_msg::component_deleted, 0, static_cast<LPARAM>(id));
        }
    }
    // True says that the user agreed, not that everything went: it is also returned after a
    // refused deletion.
    return true;
}

// The pop-ups live as long as the window, so each preparation first takes away the cost items
// an earlier one appended.
TMenu* PF_Node_Window::popup_for(const Qx_Indented_Node& node) {
    const Qx_Component* component = node.component();
    if (!popups_ || component == nullptr) {
        return nullptr;
    }
    // Stays -1 for a component that is neither a use nor a process flow, and such a node gets no
    // menu.
    int position = -1;
    if (is_use(component)) {
        position = use_popup;
    } else if (const auto* flow = element_as<Qx3_Process_Flow>(component)) {
        // The parent use decides which menu a flow gets, so a decomposition converted to a
        // scenario shows the other one next time.
        position = flow->parent_use_id() != 0 ? decomposition_popup : scenario_popup;
    }
    TMenu* menu = position < 0 ? nullptr : popups_->GetSubMenu(position);
    if (menu == nullptr) {
        return nullptr;
    }
    for (const unsigned id :
         {pf_node_cmd::activity_cost, pf_node_cmd::analysis, pf_node_cmd::analysis_reports}) {
        menu->RemoveMenu(id, MF_BYCOMMAND);
    }
    const int count = menu->GetMenuItemCount();
    // Once the cost items are gone, a separator from an earlier preparation is last in the menu.
    // Left there, it would be joined by another each time the menu opens. The count is tested
    // first because an empty menu has no last position.
    if (count > 0 &&
        menu->GetMenuState(static_cast<unsigned>(count - 1), MF_BYPOSITION) == MF_SEPARATOR) {
        menu->RemoveMenu(static_cast<unsigned>(count - 1), MF_BYPOSITION);
    }
    menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu->AppendMenu(MF_STRING, pf_node_cmd::activity_cost, kAnalysisInfoItem);
    // The analysis commands act only on process flows, so a use gets the cost editor alone.
    if (position != use_popup) {
        menu->AppendMenu(MF_STRING, pf_node_cmd::analysis, kPerformAnalysisItem);
        menu->AppendMenu(MF_STRING, pf_node_cmd::analysis_reports, kAnalysisReportsItem);
    }
    // Comes after the items are appended, so that the new ones get their enabled state too.
    enable_popup_items(*menu);
    return menu;
}

void PF_Node_Window::node_context_menu(Qx_Indented_Node& node, gdi::Point point) {
    // A node without a menu of its own shows nothing.
    if (const TMenu* popup = popup_for(node)) {
        client().track_popup(*popup, point);
    }
}
