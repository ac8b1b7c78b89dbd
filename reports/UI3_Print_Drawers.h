#pragma once

class Qx3_Diagram;
class Qx3_Process_Flow;
class UI_Print_Formatter;

// The pictures of a printout: whole diagrams, node lists and trees and process-by-object
// matrices, drawn on the printer formatter's context by the model windows' print displays.
// Whoever starts a printout hands one to its formatter (UI3_Build_Printout); a printout given
// none offers no pictures. Each operation starts and ends its own pages.
class UI3_Print_Drawers {
public:
    UI3_Print_Drawers() = default;
    UI3_Print_Drawers(const UI3_Print_Drawers&) = delete;
    UI3_Print_Drawers& operator=(const UI3_Print_Drawers&) = delete;
    virtual ~UI3_Print_Drawers() = default;

    virtual void print_diagram(UI_Print_Formatter& formatter, Qx3_Diagram& diagram) = 0;
    // kind: Qx_Text_Formatter::graphics_indented_nodes, graphics_vertical_tree or
    // graphics_horizontal_tree; every process flow of the printed project.
    virtual void print_node_list(UI_Print_Formatter& formatter, int kind) = 0;
    virtual void print_matrix(UI_Print_Formatter& formatter, Qx3_Process_Flow& flow) = 0;
};
