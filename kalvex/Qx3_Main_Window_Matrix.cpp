// The frame's process-by-object matrix: Process->Object Matrix, the matrix windows of window
// records and of other windows' requests, and Print from a matrix window.
#include "kalvex/Qx3_Main_Window.h"

#include "dialogs/Open_Diagram_Dialog.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "reports/ui/UI3_Build_Printout.h"
#include "shell/UI_Child_Window.h"
#include "shell/UI_Job_Status.h"
#include "views/Model_Print_Drawers.h"
#include "views/ui/UOB_Obj_Grid_Window.h"

#include <memory>

namespace {

// Opens matrix windows on a process flow and prints from them. The menu path lets the user choose
// a scenario and either goes through the shared diagram window route or adds a new window;
// requests by kind and id load the diagram first. Printing is a chain: the matrix handler tries
// the active window, then hands on to the node window handler, which itself falls back to the
// general print.
constexpr unsigned kMatrix = 376;
constexpr unsigned kMatrixButton = 529;
constexpr unsigned kMatrixHelp = 1124;
constexpr unsigned kDiagramsHelp = 2100;
constexpr unsigned kPrintHelp = 205;

} // namespace

void Qx3_Main_Window::register_matrix_commands() {
    for (const unsigned id : {kMatrix, kMatrixButton}) {
        command(id, kMatrixHelp, [this] { open_matrix(); });
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    }
    // Print from a matrix window prints the shown flow; from any other window as before.
    for (const unsigned id : {frame_cmd::print, frame_cmd::toolbar_print}) {
        // Other registrations use these two ids as well; this handler has to be the one in force,
        // since it is the one that tries the matrix window before the rest of the chain.
        command(id, kPrintHelp, [this] {
            if (!print_from_matrix_window()) {
                print_from_node_window();
            }
        });
    }
}

void Qx3_Main_Window::open_matrix() {
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        return;
    }
    Qx_Ref<Qx3_Diagram> chosen;
    std::int32_t new_window = 0;
    Open_Diagram_Dialog dialog(&chosen, Open_Diagram_Dialog::kScenarios, *open, this,
                               Open_Diagram_Dialog::kDiagramsId, kDiagramsHelp, &new_window);
    if (dialog.Execute() != IDOK || chosen == nullptr) {
        return;
    }
    Qx_Ref<Qx3_Diagram> diagram = std::move(chosen);
    // The dialog answers a general diagram; one that is not a process flow ends the command
    // quietly.
    auto* flow = dynamic_cast<Qx3_Process_Flow*>(diagram.get());
    if (flow == nullptr) {
        return;
    }
    if (new_window == 0) {
        show_diagram_window(window_kind::matrix, flow->id(), 0);
    } else {
        (void)open_matrix_window(*flow);
    }
}

// The zoom state is noted before next_window_maximised() is asked for the new window. True when
// the frame took the window.
bool Qx3_Main_Window::open_matrix_window(Qx3_Process_Flow& flow) {
    note_zoom_state();
    return add_child(std::make_unique<UOB_Obj_Grid_Window>(flow, next_window_maximised(), *this)) !=
           nullptr;
}

// True means the kind was dealt with here, not that a window opened: without a project, or with an
// id that gives no process flow, the caller still must not try other kinds.
bool Qx3_Main_Window::open_matrix_window_of_kind(int kind, std::uint32_t id) {
    if (kind != window_kind::matrix) {
        return false;
    }
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        return true;
    }
    Qx_Ref<Qx3_Diagram> diagram = open->load_diagram(id);
    if (auto* flow = dynamic_cast<Qx3_Process_Flow*>(diagram.get())) {
        (void)open_matrix_window(*flow);
    }
    return true;
}

bool Qx3_Main_Window::print_from_matrix_window() {
    auto* window = dynamic_cast<UOB_Obj_Grid_Window*>(GetActiveChild());
    if (window == nullptr) {
        return false;
    }
    // A matrix window without a shown flow prints nothing yet still answers true, so the command
    // does not fall through to another printout.
    if (Qx3_Process_Flow* flow = window->shown_flow()) {
        Model_Print_Drawers drawers(idef3_project(), user_options());
        print_diagram(*flow, printer(), window, this, &drawers);
        window->update_status_text();
    }
    return true;
}
