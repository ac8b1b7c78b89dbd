#pragma once

#include "reports/UI_Print_Formatter.h"

class Qx3_Process_Flow;
class UI3_Print_Drawers;

// The printer formatter of the IDEF3 model: its kit form carries the diagram's revision,
// review status and diagram-id facts, and whole diagrams, node lists and trees and
// process-by-object matrices go between the report text, each on pages of its own, drawn by
// the drawers its creator hands it (the model windows' print displays).
class UI3_Print_Formatter : public UI_Print_Formatter {
public:
    // drawers is borrowed and may be null: then no picture kind (1 to 5) is offered
    // (supports_graphics answers false), so a report never leaves an empty page where a
    // picture should be.
    UI3_Print_Formatter(gdi::Print_Job& job, UI_User_Options& options, Qx_Project* project,
                        W_Printer* printer, UI3_Print_Drawers* drawers);

    bool supports_graphics(int kind, Qx_Component* component) override;
    void insert_graphics(int kind, Qx_Component* component, std::string_view toc_text,
                         int toc_level) override;
    void set_page_diagram(Qx3_Diagram* diagram) override;

    void print_diagram(Qx3_Diagram& diagram);
    void print_node_list(int kind);
    void print_matrix(Qx3_Process_Flow& flow);

private:
    bool draws(int kind) const;
    void finish_graphics();

    UI3_Print_Drawers* drawers_;
};
