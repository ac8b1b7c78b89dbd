#pragma once

class Qx3_Diagram;
class Qx3_Junction;
class Qx3_Linkable;
class Qx3_ODBC_Element_Writer;
class Qx3_ODBC_Export_Context;
class Qx3_Process_Flow;
class Qx3_State_Use;
class Qx3_Uob_Use;
class Qx_List;

// Step 4 of the database export: every process flow tree, top flow first and each diagram
// below it depth first, with its placed elements (process uses, junctions, referents), then
// the precedence number of every process use, then every OSTN tree with its state uses and
// referents. The walks end once the job stopped; the precedence numbers are written also
// after Stop.
class Qx3_ODBC_Diagram_Writer {
public:
    Qx3_ODBC_Diagram_Writer(Qx3_ODBC_Export_Context& ctx, Qx3_ODBC_Element_Writer& elements)
        : ctx_(ctx), elements_(elements) {}

    void write_diagrams();

private:
    void write_diagram_tree(Qx3_Diagram& top, bool process_flows);
    void write_diagram_rows(Qx3_Diagram& diagram);
    void write_scenario_row(Qx3_Process_Flow& flow);
    void write_ostn_row(Qx3_Diagram& ostn);
    void write_linkables(const Qx_List& elements);
    void write_linkable_element_row(Qx3_Linkable& element);
    void write_process_use_row(Qx3_Uob_Use& use);
    void write_state_use_row(Qx3_State_Use& use);
    void write_junction_row(Qx3_Junction& junction);
    void update_precedence_sequence();

    Qx3_ODBC_Export_Context& ctx_;
    Qx3_ODBC_Element_Writer& elements_;
};
