// The frame's scenario commands: Open Scenario, Delete Scenario, the windows of diagrams and
// the news of a deleted component for every child window.
#include "kalvex/Qx3_Main_Window.h"

#include "dialogs/Open_Diagram_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "shell/UI_Child_Window.h"
#include "views/ui/OSTN_Win.h"
#include "views/ui/Scenario_Win.h"

#include <memory>

namespace {

// Opens and deletes scenarios and holds the window and deletion code that other diagram commands
// share. A chosen or loaded diagram becomes a scenario or OSTN window according to its actual
// type. Requests by kind try node windows, then the matrix, then these two. Deletion asks for
// confirmation, removes the component and tells each child window before the last steps.
constexpr unsigned kOpenScenario = 369;
constexpr unsigned kOpenScenarioButton = 526;
constexpr unsigned kDeleteScenario = 371;
constexpr unsigned kOpenScenarioHelp = 1120;
constexpr unsigned kDeleteScenarioHelp = 1121;
constexpr unsigned kDiagramsHelp = 2100;
constexpr unsigned kDeleteDiagramHelp = 2111;

} // namespace

void Qx3_Main_Window::register_scenario_commands() {
    for (unsigned id : {kOpenScenario, kOpenScenarioButton}) {
        // The active window is refreshed also after the help topic was shown.
        on_command(id, [this] {
            if (context_help_mode()) {
                show_command_help(kOpenScenarioHelp);
                refresh_active_child();
                return;
            }
            open_scenario();
        });
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    }
    command(kDeleteScenario, kDeleteScenarioHelp, [this] { delete_diagram(true); });
    on_enable(kDeleteScenario, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
}

void Qx3_Main_Window::open_scenario() {
    if (Qx3_Project* open = idef3_project()) {
        Qx_Ref<Qx3_Diagram> chosen;
        std::int32_t new_window = 0;
        Open_Diagram_Dialog dialog(&chosen, Open_Diagram_Dialog::kScenarios, *open, this,
                                   Open_Diagram_Dialog::kDiagramsId, kDiagramsHelp, &new_window);
        if (dialog.Execute() == IDOK && chosen != nullptr) {
            Qx_Ref<Qx3_Diagram> diagram = std::move(chosen);
            if (new_window == 0) {
                show_diagram_window(window_kind::scenario, diagram->id(), 0);
            } else {
                (void)open_diagram_in_new_window(*diagram);
            }
        }
    }
    refresh_active_child();
}

// Chooses the window class by the diagram's type, a process flow or an OSTN. Another type answers
// false before the zoom state is noted. True when the frame took the window.
bool Qx3_Main_Window::open_diagram_in_new_window(Qx3_Diagram& diagram) {
    auto* flow = element_as<Qx3_Process_Flow>(&diagram);
    auto* ostn = element_as<Qx3_OSTN>(&diagram);
    if (flow == nullptr && ostn == nullptr) {
        return false;
    }
    note_zoom_state();
    if (flow == nullptr) {
        return add_child(std::make_unique<OSTN_Win>(*ostn, next_window_maximised(), *this)) !=
               nullptr;
    }
    return add_child(std::make_unique<Scenario_Win>(*flow, next_window_maximised(), *this)) !=
           nullptr;
}

void Qx3_Main_Window::open_child_window(int kind, std::uint32_t id) {
    // The first helper that recognises the kind ends the search, even if it opened nothing. The id
    // matters to the matrix helper, not to the node windows, which show the whole project.
    if (open_node_window_of_kind(kind) || open_matrix_window_of_kind(kind, id)) {
        return;
    }
    Qx3_Project* open = idef3_project();
    if (open == nullptr || (kind != window_kind::scenario && kind != window_kind::ostn)) {
        return;
    }
    // An id that gives no diagram opens nothing.
    if (Qx_Ref<Qx3_Diagram> diagram = open->load_diagram(id)) {
        (void)open_diagram_in_new_window(*diagram);
    }
}

// Serves both delete commands; flows selects scenarios in the dialog, otherwise OSTNs. The null
// last argument leaves out the new window choice, which has no use here.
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
        // This reference keeps the object alive past delete_component, so its id can still be read
        // for the children. It is released only after they were told.
        Qx_Ref<Qx3_Diagram> diagram = std::move(chosen);
        if (confirm_delete_diagram(this, *diagram)) {
            (void)open->delete_component(diagram.get());
            notify_component_deleted(*diagram);
            diagram.reset();
            update_status_bar();
        }
    }
    // Also runs after a cancel or a refused confirmation, so the focus goes back to the active
    // child.
    if (TMDIChild* active = GetActiveChild()) {
        active->SetFocus();
    }
}

// Each child drops what shows the deleted diagram before the frame lets the diagram go.
void Qx3_Main_Window::notify_component_deleted(const Qx_Component& component) {
    for (TMDIChild* child : children()) {
        // Only the id is sent, so a child compares ids and gets no pointer to the deleted diagram.
        child->SendMessage(frame_msg::component_deleted, 0, static_cast<LPARAM>(component.id()));
    }
}
