#pragma once

#include <cstdint>

class Qx3_Link;
class Qx3_Process_Flow;
class Qx3_Routable;
class Qx3_Router;
class Xml_Analysis_Writer;
class Xml_Component_Look;
class Xml_Document;
class Xml_Sim_Writer;
class Xml_Use_Writer;

// The scenario list of the XML document: each process flow's header, its contents placed on
// the grid of a process-flow router, its elaboration and uses.
class Xml_Flow_Writer {
public:
    Xml_Flow_Writer(Xml_Document& doc, Xml_Component_Look& look, Xml_Use_Writer& uses,
                    Xml_Analysis_Writer& analysis, Xml_Sim_Writer& sim)
        : doc_(doc), look_(look), uses_(uses), analysis_(analysis), sim_(sim) {}

    void write_scenario_list();
    void write_process_uses(const Qx3_Router& router);
    // The referents attached to an element or link first, then those placed on their own.
    void write_referents(const Qx3_Router& router);
    void write_junctions(const Qx3_Router& router);
    void write_links(std::uint32_t flow_id);
    void write_lanes(const Qx3_Router& router);
    void write_link(Qx3_Link& link);
    // The coordinate attributes: xcoor, ycoor, and the user's placement when both values are
    // 0 or more.
    void write_placement(const Qx3_Routable& item, std::int32_t user_column, std::int32_t user_row);

private:
    void write_flow(std::uint32_t flow_id);
    // Routes the flow and writes its uses, referents, junctions, links and lanes.
    void write_flow_contents(Qx3_Process_Flow& flow);
    void write_process_use(const Qx3_Routable& item);
    void write_referent(const Qx3_Routable& item, bool attached_pass);
    void write_junction(const Qx3_Routable& item);

    Xml_Document& doc_;
    Xml_Component_Look& look_;
    Xml_Use_Writer& uses_;
    Xml_Analysis_Writer& analysis_;
    Xml_Sim_Writer& sim_;
};
