#pragma once

#include <cstdint>
#include <memory>

class Qx3_Diagram;
class Qx3_Link;
class Qx3_ODBC_Export_Context;
class Qx3_Process_Flow;
class Qx_List;
template <class T> class Qx_TList;

// Step 11 of the database export: for every process flow, then every OSTN, the display styles
// of its placed elements and links and of a flow's swim lanes, then the automatic layout
// position of each placed element and referent (an update of its display row). The walk
// ends once the job stopped; the diagram being written still gets its positions.
//
// A component without a display record of its own is written with the record's defaults; the
// export adds no record to the model.
class Qx3_ODBC_Display_Writer {
public:
    explicit Qx3_ODBC_Display_Writer(Qx3_ODBC_Export_Context& ctx) : ctx_(ctx) {}

    void write_display_info();

private:
    void write_diagram_display_info(Qx3_Diagram& diagram, bool process_flow);
    void write_swim_lanes(Qx3_Process_Flow& flow);
    void write_vert_swim_lanes(Qx3_Process_Flow& flow);
    void write_linkable_display(std::unique_ptr<Qx_List> elements);
    void write_link_display(std::unique_ptr<Qx_TList<Qx3_Link>> links);
    void write_diagram_layout(Qx3_Diagram& diagram, bool process_flow);
    void write_layout_position(std::uint32_t component_id, std::int32_t row, std::int32_t column);

    Qx3_ODBC_Export_Context& ctx_;
};
