// The frame's Print command: the diagram of the active diagram window, else the whole
// project, through the IDEF3 printouts on the program's printer.
#include "kalvex/Qx3_Main_Window.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "reports/ui/UI3_Build_Printout.h"
#include "shell/UI_Job_Status.h"
#include "views/Model_Print_Drawers.h"
#include "views/ui/Diagram3_Win.h"

namespace {
constexpr unsigned kPrintHelp = 205;
} // namespace

void Qx3_Main_Window::register_print_commands() {
    for (const unsigned id : {frame_cmd::print, frame_cmd::toolbar_print}) {
        command(id, kPrintHelp, [this] { print_active(); });
        on_enable(id, [this](TCommandEnabler& e) {
            e.Enable(idef3_project() != nullptr && !UI_Job_Status::job_in_progress());
        });
    }
}

// A diagram window prints its diagram with this frame as the main window (pictures for the
// RTF file); any other window, or none, prints the project without pictures.
void Qx3_Main_Window::print_active() {
    Qx3_Project* project3 = idef3_project();
    if (project3 == nullptr) {
        return;
    }
    Model_Print_Drawers drawers(project3, user_options());
    // The frame answers its active child as a plain window.
    if (const auto* window = dynamic_cast<Diagram3_Win*>(GetActiveChild());
        window != nullptr && window->has_diagram()) {
        Qx3_Diagram& diagram = window->diagram();
        if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
            print_ostn(*ostn, printer(), this, this, &drawers);
        } else {
            print_diagram(diagram, printer(), this, this, &drawers);
        }
        return;
    }
    print_project(*project3, printer(), this, nullptr, &drawers);
}
