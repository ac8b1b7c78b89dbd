/*
 * Picks what to print by testing the active window's type in a fixed order, matrix, node window,
 * then diagram window, and falls through to the whole project when no test holds. The drawers,
 * built once from the context's project and options, serve whichever branch runs. The matrix and
 * node branches refresh the window's texts after printing.
 */
#include "kalvex/Print_Commands.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "reports/W_Printer.h"
#include "reports/ui/UI3_Build_Printout.h"
#include "shell/Qx_Main_Window.h"
#include "views/Model_Print_Drawers.h"
#include "views/ui/Diagram3_Win.h"
#include "views/ui/PF_Node_Window.h"
#include "views/ui/UOB_Obj_Grid_Window.h"

namespace print_commands {

void print_active(const Frame_Command_Context& context, W_Printer& printer, TMDIChild* active,
                  Qx_Main_Window& frame) {
    Model_Print_Drawers drawers(&context.project, context.options);
    // The frame answers its active child as a plain window.
    if (auto* matrix = dynamic_cast<UOB_Obj_Grid_Window*>(active)) {
        // A matrix that shows no flow prints nothing: the return below keeps it from reaching the
        // project print.
        if (Qx3_Process_Flow* flow = matrix->shown_flow()) {
            print_diagram(*flow, printer, matrix, &frame, &drawers);
            matrix->update_status_text();
        }
        return;
    }
    if (auto* nodes = dynamic_cast<PF_Node_Window*>(active)) {
        if (Qx_Ref<Qx3_Diagram> diagram = nodes->current_diagram()) {
            print_diagram(*diagram, printer, nodes, &frame, &drawers);
        } else {
            print_project(context.project, printer, nodes, &frame, &drawers);
        }
        nodes->update_selection_text();
        frame.refresh_active_child();
        return;
    }
    // A diagram window without a diagram fails this test and so prints the project.
    if (const auto* window = dynamic_cast<Diagram3_Win*>(active);
        window != nullptr && window->has_diagram()) {
        Qx3_Diagram& diagram = window->diagram();
        if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
            print_ostn(*ostn, printer, &frame, &frame, &drawers);
        } else {
            print_diagram(diagram, printer, &frame, &frame, &drawers);
        }
        return;
    }
    print_project(context.project, printer, &frame, nullptr, &drawers);
}

} // namespace print_commands
