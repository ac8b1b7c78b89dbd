#pragma once

#include "reports/UI3_Print_Drawers.h"

class Qx3_Project;
class UI3_User_Options;

// The printouts' pictures as the model windows draw them: diagrams by the diagram print
// display, node lists by the node print display, matrices by the colour-coded matrix print
// display, each with the display options of `options`. The node lists are those of `project`
// (none when it is null). Both are borrowed and outlive it.
class Model_Print_Drawers : public UI3_Print_Drawers {
public:
    Model_Print_Drawers(Qx3_Project* project, UI3_User_Options& options)
        : project_(project), options_(options) {}

    void print_diagram(UI_Print_Formatter& formatter, Qx3_Diagram& diagram) override;
    void print_node_list(UI_Print_Formatter& formatter, int kind) override;
    void print_matrix(UI_Print_Formatter& formatter, Qx3_Process_Flow& flow) override;

private:
    Qx3_Project* project_;
    UI3_User_Options& options_;
};
