#pragma once

#include "reports/UI_Print_Formatter.h"

#include <functional>

class Qx3_Process_Flow;

// The printer formatter of the IDEF3 model: its kit form carries the diagram's revision,
// review status and diagram-id facts, and whole diagrams, node lists and trees and
// process-by-object matrices go between the report text, each on pages of its own, drawn by
// the model windows' print displays over this formatter.
class UI3_Print_Formatter : public UI_Print_Formatter {
public:
    // Draws one graphics kind (1 to 5) on the formatter's context, starting and ending its
    // pages; the print displays install one per kind.
    using Graphics_Drawer =
        std::function<void(UI3_Print_Formatter& formatter, Qx_Component* component, int kind)>;

    UI3_Print_Formatter(gdi::Print_Job& job, UI_User_Options& options, Qx_Project* project,
                        W_Printer* printer);

    // Kinds without a drawer are not offered (supports_graphics answers false), so a report
    // never leaves an empty page where a picture should be.
    static void set_graphics_drawer(int kind, Graphics_Drawer drawer);

    bool supports_graphics(int kind, Qx_Component* component) override;
    void insert_graphics(int kind, Qx_Component* component, std::string_view toc_text,
                         int toc_level) override;
    void set_page_diagram(Qx3_Diagram* diagram) override;

    void print_diagram(Qx3_Diagram& diagram);
    void print_node_list(int kind);
    void print_matrix(Qx3_Process_Flow& flow);

private:
    void draw(Qx_Component* component, int kind);
    void finish_graphics();
};
