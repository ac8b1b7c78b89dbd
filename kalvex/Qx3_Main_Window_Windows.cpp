// The frame's child windows over the model: Open Scenario and Open OSTN with the windows of
// diagrams, Delete Scenario and Delete OSTN with the news of a deleted component for every
// child window, the process-flow node window and the process-by-object matrix windows.
#include "kalvex/Qx3_Main_Window.h"

#include "dialogs/Open_Diagram_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Ref.h"
#include "shell/UI_Child_Window.h"
#include "views/ui/OSTN_Win.h"
#include "views/ui/PF_Node_Window.h"
#include "views/ui/Scenario_Win.h"
#include "views/ui/UOB_Obj_Grid_Window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace {

// Ids without Help in their name are bound as commands; the Help ones are topics. An open command
// has two ids, such as 369 and 526, that run the same handler, while each delete command has one.
constexpr unsigned kOpenScenario = 369;
constexpr unsigned kOpenScenarioButton = 526;
constexpr unsigned kDeleteScenario = 371;
constexpr unsigned kOpenScenarioHelp = 1120;
constexpr unsigned kDeleteScenarioHelp = 1121;
// This topic and kOstnsHelp belong to the open picker, not to a command. kDeleteDiagramHelp serves
// the delete picker for both sorts of diagram.
constexpr unsigned kScenariosHelp = 2100;
constexpr unsigned kDeleteDiagramHelp = 2111;

constexpr unsigned kOpenOstn = 372;
constexpr unsigned kOpenOstnButton = 527;
constexpr unsigned kDeleteOstn = 374;
constexpr unsigned kOpenOstnHelp = 1122;
constexpr unsigned kDeleteOstnHelp = 1123;
constexpr unsigned kOstnsHelp = 2110;

constexpr unsigned kNodelist = 375;
constexpr unsigned kNodelistButton = 528;
constexpr unsigned kNodelistHelp = 1125;

constexpr unsigned kMatrix = 376;
constexpr unsigned kMatrixButton = 529;
constexpr unsigned kMatrixHelp = 1124;

// Any kind other than the two trees gives list mode, even one that is no node window, so callers
// test with is_node_window_kind first.
int mode_of_kind(int kind) {
    if (kind == window_kind::vertical_tree) {
        return UI_Node_Window::vertical_tree_mode;
    }
    if (kind == window_kind::horizontal_tree) {
        return UI_Node_Window::horizontal_tree_mode;
    }
    return UI_Node_Window::list_mode;
}

// These three kinds are one window class, PF_Node_Window, in different modes. A kind added here
// also needs its case in mode_of_kind, or it opens as a list.
bool is_node_window_kind(int kind) {
    return kind == window_kind::node_list || kind == window_kind::vertical_tree ||
           kind == window_kind::horizontal_tree;
}

} // namespace

// The enablers only govern whether a command is offered. The handlers reach the model through
// idef3_project() and test it for null again themselves.
void Qx3_Main_Window::register_window_commands() {
    struct Open_Command {
        unsigned id;
        unsigned button;
        unsigned help;
        bool flows;
    };
    for (const Open_Command open :
         {Open_Command{kOpenScenario, kOpenScenarioButton, kOpenScenarioHelp, true},
          Open_Command{kOpenOstn, kOpenOstnButton, kOpenOstnHelp, false}}) {
        // The handler captures the row by value, because it runs long after this loop's variable
        // is gone.
        for (const unsigned id : {open.id, open.button}) {
            // The active window is refreshed also after the help topic was shown.
            on_command(id, [this, open] {
                // These handlers are bound with on_command and so test for help mode themselves;
                // the other commands hand their topic to command() instead.
                if (context_help_mode()) {
                    show_command_help(open.help);
                    refresh_active_child();
                    return;
                }
                if (open.flows) {
                    open_scenario();
                } else {
                    open_ostn();
                }
            });
            on_enable(id, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
        }
    }
    command(kDeleteScenario, kDeleteScenarioHelp, [this] { delete_diagram(true); });
    on_enable(kDeleteScenario, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    command(kDeleteOstn, kDeleteOstnHelp, [this] { delete_diagram(false); });
    on_enable(kDeleteOstn, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    for (const unsigned id : {kNodelist, kNodelistButton}) {
        command(id, kNodelistHelp, [this] { show_process_flow_nodelist(); });
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    }
    for (const unsigned id : {kMatrix, kMatrixButton}) {
        command(id, kMatrixHelp, [this] { open_matrix(); });
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    }
}

// The Diagrams picker over the flows or the OSTNs; the chosen diagram's window comes to the
// front, or a new one opens when asked.
void Qx3_Main_Window::open_picked_diagram(bool flows) {
    if (Qx3_Project* open = idef3_project()) {
        Qx_Ref<Qx3_Diagram> chosen;
        // The dialog writes this: 0 asks for the diagram's window to be shown, any other value for
        // a further window on the same diagram.
        std::int32_t new_window = 0;
        Open_Diagram_Dialog dialog(
            &chosen, flows ? Open_Diagram_Dialog::kScenarios : Open_Diagram_Dialog::kOstns, *open,
            this, Open_Diagram_Dialog::kDiagramsId, flows ? kScenariosHelp : kOstnsHelp,
            &new_window);
        if (dialog.Execute() == IDOK && chosen != nullptr) {
            Qx_Ref<Qx3_Diagram> diagram = std::move(chosen);
            if (new_window == 0) {
                show_diagram_window(flows ? window_kind::scenario : window_kind::ostn,
                                    diagram->id(), 0);
            } else {
                open_diagram_in_new_window(*diagram);
            }
        }
    }
    // Reached on every path, also when the picker was cancelled or no project is open.
    refresh_active_child();
}

void Qx3_Main_Window::open_scenario() {
    open_picked_diagram(true);
}

void Qx3_Main_Window::open_ostn() {
    open_picked_diagram(false);
}

// Answers false when the diagram is neither a process flow nor an OSTN, or when the frame did not
// take the new window. The window class follows from the diagram's own type, not from a kind
// passed in.
bool Qx3_Main_Window::open_diagram_in_new_window(Qx3_Diagram& diagram) {
    auto* flow = element_as<Qx3_Process_Flow>(&diagram);
    auto* ostn = element_as<Qx3_OSTN>(&diagram);
    if (flow == nullptr && ostn == nullptr) {
        return false;
    }
    // Every opener here notes the zoom state before it asks next_window_maximised() for the new
    // window; keep that order in a new opener.
    note_zoom_state();
    if (flow == nullptr) {
        return add_child(std::make_unique<OSTN_Win>(*ostn, next_window_maximised(), *this)) !=
               nullptr;
    }
    return add_child(std::make_unique<Scenario_Win>(*flow, next_window_maximised(), *this)) !=
           nullptr;
}

// Each helper answers whether the kind was its own, not whether a window opened, so a true answer
// ends the search even when nothing was shown. The id is not used for node windows, which cover
// the whole project.
void Qx3_Main_Window::open_child_window(int kind, std::uint32_t id) {
    if (open_node_window_of_kind(kind) || open_matrix_window_of_kind(kind, id)) {
        return;
    }
    Qx3_Project* open = idef3_project();
    if (open == nullptr || (kind != window_kind::scenario && kind != window_kind::ostn)) {
        return;
    }
    // The kind only decides whether to load. If the id names an OSTN while the kind says scenario,
    // an OSTN_Win opens.
    if (Qx_Ref<Qx3_Diagram> diagram = open->load_diagram(id)) {
        open_diagram_in_new_window(*diagram);
    }
}

void Qx3_Main_Window::delete_diagram(bool flows) {
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        return;
    }
    Qx_Ref<Qx3_Diagram> chosen;
    Open_Diagram_Dialog dialog(
        &chosen, flows ? Open_Diagram_Dialog::kScenarios : Open_Diagram_Dialog::kOstns, *open, this,
        Open_Diagram_Dialog::kSelectItemId, kDeleteDiagramHelp, nullptr);
    if (dialog.Execute() == IDOK && chosen != nullptr) {
        Qx_Ref<Qx3_Diagram> diagram = std::move(chosen);
        if (confirm_delete_diagram(this, *diagram)) {
            if (const Qx_Status status = delete_whole(*open, *diagram); !succeeded(status)) {
                show_status(status); // the diagram stays, its windows too
                return;
            }
            // Children are told only after the model has really deleted the diagram. The reference
            // must still be held here, since the message takes its id from the component.
            notify_component_deleted(*diagram);
            // Released now rather than at the end of the scope, so the status bar is updated
            // without the frame still holding the deleted diagram.
            diagram.reset();
            update_status_bar();
        }
    }
    // Focus goes back to the active child after a cancel, a declined confirmation or a completed
    // delete; a failed delete has returned above.
    if (TMDIChild* active = GetActiveChild()) {
        active->SetFocus();
    }
}

// Each child drops what shows the deleted diagram before the frame lets the diagram go.
void Qx3_Main_Window::notify_component_deleted(const Qx_Component& component) {
    for (TMDIChild* child : children()) {
        child->SendMessage(frame_msg::component_deleted, 0, static_cast<LPARAM>(component.id()));
    }
}

// Shows one node window that is already open, whatever its mode, and opens one only when there is
// none. The search uses the project's id, and the first match wins: with a list and a vertical
// tree both open, the list comes forward.
void Qx3_Main_Window::show_process_flow_nodelist() {
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        return;
    }
    TMDIChild* window = nullptr;
    for (const int kind :
         {window_kind::node_list, window_kind::vertical_tree, window_kind::horizontal_tree}) {
        window = find_open_window(kind, open->id());
        if (window != nullptr) {
            break;
        }
    }
    if (window == nullptr) {
        open_process_flow_nodelist();
    } else if (QMdiArea* area = GetClientWindow();
               area != nullptr && window->sub_window() != nullptr) {
        area->setActiveSubWindow(window->sub_window());
        window->sub_window()->raise();
    }
    refresh_active_child();
}

void Qx3_Main_Window::open_process_flow_nodelist(int mode) {
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        return;
    }
    note_zoom_state();
    add_child(std::make_unique<PF_Node_Window>(*open, next_window_maximised(), *this, 0, mode));
}

// Opens a further window without looking for an open one, unlike show_process_flow_nodelist. For a
// node kind the answer is true even when no project is open.
bool Qx3_Main_Window::open_node_window_of_kind(int kind) {
    if (!is_node_window_kind(kind)) {
        return false;
    }
    open_process_flow_nodelist(mode_of_kind(kind));
    return true;
}

void Qx3_Main_Window::open_matrix() {
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        return;
    }
    Qx_Ref<Qx3_Diagram> chosen;
    std::int32_t new_window = 0;
    Open_Diagram_Dialog dialog(&chosen, Open_Diagram_Dialog::kScenarios, *open, this,
                               Open_Diagram_Dialog::kDiagramsId, kScenariosHelp, &new_window);
    if (dialog.Execute() != IDOK || chosen == nullptr) {
        return;
    }
    Qx_Ref<Qx3_Diagram> diagram = std::move(chosen);
    // The picker was asked for scenarios, yet the type is still checked, because the matrix window
    // takes a process flow by reference.
    auto* flow = element_as<Qx3_Process_Flow>(diagram.get());
    if (flow == nullptr) {
        return;
    }
    if (new_window == 0) {
        show_diagram_window(window_kind::matrix, flow->id(), 0);
    } else {
        open_matrix_window(*flow);
    }
}

bool Qx3_Main_Window::open_matrix_window(Qx3_Process_Flow& flow) {
    note_zoom_state();
    return add_child(std::make_unique<UOB_Obj_Grid_Window>(flow, next_window_maximised(), *this)) !=
           nullptr;
}

bool Qx3_Main_Window::open_matrix_window_of_kind(int kind, std::uint32_t id) {
    if (kind != window_kind::matrix) {
        return false;
    }
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        // True means the kind was recognised, so open_child_window does not go on to try it as a
        // diagram window.
        return true;
    }
    // This local reference keeps the diagram held while the window is built from the plain flow
    // pointer.
    Qx_Ref<Qx3_Diagram> diagram = open->load_diagram(id);
    if (auto* flow = element_as<Qx3_Process_Flow>(diagram.get())) {
        open_matrix_window(*flow);
    }
    return true;
}
