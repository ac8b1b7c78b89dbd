// The frame's process-flow node window: Process Flow Nodelist, the windows of node-list
// records and Print from a node window.
#include "kalvex/Qx3_Main_Window.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "reports/ui/UI3_Build_Printout.h"
#include "shell/UI_Child_Window.h"
#include "views/Model_Print_Drawers.h"
#include "views/ui/PF_Node_Window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace {

// Shows the project's node list as one of three window kinds: list, vertical tree or horizontal
// tree. The menu command brings forward a window that is already open and adds one only when none
// is found, while a request by kind always asks for a new window in the matching mode. Printing
// takes the window's current diagram, or the whole project when it has none, and leaves other
// windows to the general print.
constexpr unsigned kNodelist = 375;
constexpr unsigned kNodelistButton = 528;
constexpr unsigned kNodelistHelp = 1125;
constexpr unsigned kPrintHelp = 205;

// Kinds other than the two trees give list mode, so callers check the kind with
// is_node_window_kind first.
int mode_of_kind(int kind) {
    if (kind == window_kind::vertical_tree) {
        return UI_Node_Window::vertical_tree_mode;
    }
    if (kind == window_kind::horizontal_tree) {
        return UI_Node_Window::horizontal_tree_mode;
    }
    return UI_Node_Window::list_mode;
}

bool is_node_window_kind(int kind) {
    return kind == window_kind::node_list || kind == window_kind::vertical_tree ||
           kind == window_kind::horizontal_tree;
}

} // namespace

void Qx3_Main_Window::register_nodelist_commands() {
    for (const unsigned id : {kNodelist, kNodelistButton}) {
        command(id, kNodelistHelp, [this] { show_process_flow_nodelist(); });
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    }
    for (const unsigned id : {frame_cmd::print, frame_cmd::toolbar_print}) {
        // Covers node windows and, through print_active, the rest; the matrix handler calls the
        // same method as its second step.
        command(id, kPrintHelp, [this] { print_from_node_window(); });
    }
}

void Qx3_Main_Window::show_process_flow_nodelist() {
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        return;
    }
    TMDIChild* window = nullptr;
    // The search order decides when several are open: with a list and a vertical tree, the list is
    // brought forward.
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
        // Activation makes it the active child, which the refresh below then works on.
        area->setActiveSubWindow(window->sub_window());
        window->sub_window()->raise();
    }
    refresh_active_child();
}

// The frame takes over the new window through add_child; the mode picks list or tree.
void Qx3_Main_Window::open_process_flow_nodelist(int mode) {
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        return;
    }
    note_zoom_state();
    (void)add_child(
        std::make_unique<PF_Node_Window>(*open, next_window_maximised(), *this, 0, mode));
}

// False leaves the kind to the caller's next attempt. True says only that the kind was a node
// window's, even if no project was open.
bool Qx3_Main_Window::open_node_window_of_kind(int kind) {
    if (!is_node_window_kind(kind)) {
        return false;
    }
    open_process_flow_nodelist(mode_of_kind(kind));
    return true;
}

void Qx3_Main_Window::print_from_node_window() {
    auto* window = dynamic_cast<PF_Node_Window*>(GetActiveChild());
    Qx3_Project* open = idef3_project();
    // Either one missing hands the command to print_active, which makes its own check for a
    // project.
    if (window == nullptr || open == nullptr) {
        print_active();
        return;
    }
    Model_Print_Drawers drawers(open, user_options());
    // The reference holds the diagram for the length of the printout.
    if (Qx_Ref<Qx3_Diagram> diagram = window->current_diagram()) {
        print_diagram(*diagram, printer(), window, this, &drawers);
    } else {
        print_project(*open, printer(), window, this, &drawers);
    }
    window->update_selection_text();
    refresh_active_child();
}
