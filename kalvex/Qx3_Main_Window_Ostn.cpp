// The frame's OSTN commands: Open OSTN and Delete OSTN.
#include "kalvex/Qx3_Main_Window.h"

#include "dialogs/Open_Diagram_Dialog.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "shell/UI_Child_Window.h"

namespace {

// Opens and deletes OSTN diagrams through the shared choice dialog. Opening either goes through
// the shared diagram window route or adds a new window, as the dialog's answer says; deletion is
// the common delete_diagram, told to list OSTNs. The commands are enabled only while a project is
// open.
constexpr unsigned kOpenOstn = 372;
constexpr unsigned kOpenOstnButton = 527;
constexpr unsigned kDeleteOstn = 374;
constexpr unsigned kOpenOstnHelp = 1122;
constexpr unsigned kDeleteOstnHelp = 1123;
constexpr unsigned kDiagramsHelp = 2110;

} // namespace

void Qx3_Main_Window::register_ostn_commands() {
    for (unsigned id : {kOpenOstn, kOpenOstnButton}) {
        // The active window is refreshed also after the help topic was shown.
        on_command(id, [this] {
            if (context_help_mode()) {
                show_command_help(kOpenOstnHelp);
                refresh_active_child();
                return;
            }
            open_ostn();
        });
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    }
    // False makes delete_diagram offer OSTNs; the scenario command passes true.
    command(kDeleteOstn, kDeleteOstnHelp, [this] { delete_diagram(false); });
    on_enable(kDeleteOstn, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
}

void Qx3_Main_Window::open_ostn() {
    if (Qx3_Project* open = idef3_project()) {
        Qx_Ref<Qx3_Diagram> chosen;
        // Filled through the pointer given to the dialog; 0 stands for the shared window route,
        // another value for a new window.
        std::int32_t new_window = 0;
        Open_Diagram_Dialog dialog(&chosen, Open_Diagram_Dialog::kOstns, *open, this,
                                   Open_Diagram_Dialog::kDiagramsId, kDiagramsHelp, &new_window);
        if (dialog.Execute() == IDOK && chosen != nullptr) {
            Qx_Ref<Qx3_Diagram> diagram = std::move(chosen);
            if (new_window == 0) {
                show_diagram_window(window_kind::ostn, diagram->id(), 0);
            } else {
                (void)open_diagram_in_new_window(*diagram);
            }
        }
    }
    // Reached on each way out, also after a cancel or without a project.
    refresh_active_child();
}
