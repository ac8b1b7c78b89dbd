/*
 * Passes each printout to the graphics function for its kind, together with the display options
 * for that kind, which are fetched from the user options at each call.
 */
#include "views/Model_Print_Drawers.h"

#include "options/UI3_User_Options.h"
#include "views/Dgm3_Print_Display.h"
#include "views/Node_Print_Display.h"
#include "views/UOB_Obj_Grid_Display.h"

void Model_Print_Drawers::print_diagram(UI_Print_Formatter& formatter, Qx3_Diagram& diagram) {
    print_diagram_graphics(formatter, diagram, options_.diagram_options());
}

void Model_Print_Drawers::print_node_list(UI_Print_Formatter& formatter, int kind) {
    // Without a project the call leaves the formatter untouched.
    if (project_ != nullptr) {
        print_node_list_graphics(formatter, *project_, options_.nodelist_options(), kind);
    }
}

void Model_Print_Drawers::print_matrix(UI_Print_Formatter& formatter, Qx3_Process_Flow& flow) {
    print_matrix_graphics(formatter, flow, options_.matrix_options());
}
