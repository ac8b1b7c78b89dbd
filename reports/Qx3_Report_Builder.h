/*
 * Declares the builder that turns an IDEF3 project into report text, and the fixed wording it
 * prints. A report calls the public section methods, which test the print bits and hand each
 * diagram to the private helpers. The project, the node order and the walk order are the state
 * kept here, next to what the base class holds. The element lists pass from the diagram to the
 * writing method by unique_ptr, so a list is used once and then gone.
 */
#pragma once

#include "model/Qx_Ref.h"
#include "reports/Qx_Report_Builder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Qx_List;
class Qx_Property_Mixin;
class Qx3_Diagram;
class Qx3_Elab;
class Qx3_Junction;
class Qx3_Link;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Referent;
class Qx3_State;
class Qx3_State_Use;
class Qx3_Uob_Use;

// The report builder of IDEF3 projects: the IDEF3 pools and their extra lines, the node-list
// sections, the scenario and OSTN reports with their decompositions, the element entries of
// diagram reports and the simulation sections.
class Qx3_Report_Builder : public Qx_Report_Builder {
public:
    // Walk orders of decompositions (the diagram options' decomp_print_order).
    static constexpr std::int32_t alphabetical_walk = 0;
    // The only value the walk compares against: 1 routes each diagram and follows its links, while
    // 0, or for instance 7, takes the other branch.
    static constexpr std::int32_t precedence_walk = 1;

    // The project is kept by reference, so it must outlive the builder. node_order affects the
    // node lists only and has no influence on the order of decompositions.
    Qx3_Report_Builder(Qx3_Project& project, Qx_Text_Formatter& formatter, Qx_Job_Status& status,
                       std::uint32_t print_fields, std::uint32_t print_details,
                       std::uint8_t node_order);
    ~Qx3_Report_Builder() override;

    void write_pools() override;
    // A walk order set with set_walk_order must be in place before this call, because the order is
    // read while the diagrams are being walked.
    void write_model_sections() override;
    void write_item_extras(Qx_Pool_Item& item) override;
    std::unique_ptr<W_TList<Qx_Message>> usage_messages(Qx_Pool_Item& item) override;

    // The walk order is read from the diagram options when the report is made; set_walk_order
    // replaces it. Values other than the two orders walk alphabetically.
    void set_walk_order(std::int32_t order) { walk_order_ = order; }
    // Returns the stored value as it was given, even when it is neither of the two named orders.
    std::int32_t walk_order() const { return walk_order_; }

    Qx3_Project& project3() const { return project3_; }

    // --- sections of the pools
    // Takes the reference on elaboration (may be null).
    void write_elaboration(Qx_Ref<Qx3_Elab>&& held, int level);
    // Writes nothing when the component has no property, or only ones whose names begin with '@'.
    void write_properties(Qx_Property_Mixin& component);
    void write_state_constraints(Qx3_State& state);

    // --- model sections
    bool node_sections_wanted() const;
    // True as soon as one of the listed detail bits is set. It looks at the options alone, so it
    // can be true for a project without any scenario.
    bool scenario_sections_wanted() const;
    bool ostn_sections_wanted() const;
    void write_node_sections();
    void write_all_scenarios();
    void write_all_ostns();
    // Reports the given diagram and everything below it, each diagram once. Callers pass top-level
    // diagrams; a decomposition would give a report of its own branch.
    void write_decomposition_walk(Qx3_Diagram& diagram);
    // Picks the scenario or OSTN report by the diagram's real kind. A diagram of another kind
    // writes nothing.
    void write_diagram_report(Qx3_Diagram& diagram);
    void write_scenario_report(Qx3_Process_Flow& flow);
    void write_ostn_report(Qx3_OSTN& ostn);
    // Depends on detail_diagram_summary; without that bit the call leaves no text.
    void write_diagram_summary(Qx3_Diagram& diagram);
    // The decompositions of diagram's elements in routed precedence order, appended to queue.
    void append_routed_decompositions(Qx_List& queue, Qx3_Diagram& diagram);

    // --- element entries (lists are taken and deleted)
    void write_element_list(std::unique_ptr<Qx_List> list, const char* heading, int level,
                            const Qx_Text_Style* style);
    void write_contents_list(std::unique_ptr<Qx_List> list, std::string_view heading, int level,
                             const Qx_Text_Style* style);
    void write_object_use_line(Qx3_Object_Use* use, int level, bool with_properties);

    // --- simulation sections
    void write_object_sim_info(Qx3_Object& object);
    void write_use_sim_info(Qx3_Uob_Use& use);
    void write_junction_sim_info(Qx3_Junction& junction);
    void write_table_line(std::string_view label, std::string_view value, int level);

private:
    // kind is one of the formatter's graphics constants and must match the title, since the text
    // outline used as a fallback does not depend on it.
    void write_node_section(int kind, std::string_view title);
    // is_flow must agree with the diagram's kind: it chooses both the wording of the title and the
    // graphics bit that is tested.
    void write_diagram_frame(Qx3_Diagram& diagram, bool is_flow);
    void write_picture_field(Qx3_Diagram& diagram);
    void write_scenario_contents(Qx3_Process_Flow& flow);
    void write_ostn_contents(Qx3_OSTN& ostn);
    void write_uob_use_entry(Qx3_Uob_Use& use);
    void write_state_use_entry(Qx3_State_Use& use);
    void write_junction_entry(Qx3_Junction& junction);
    void write_referent_entry(Qx3_Referent& referent);
    void write_link_entry(Qx3_Link& link);
    void write_contents_line(Qx_Component& element, int level);
    void write_object_use_properties(Qx3_Object_Use& use, int level);

    // The same project the base class receives, kept under its IDEF3 type so that the IDEF3 pools
    // and diagram lists can be reached without a cast.
    Qx3_Project& project3_;
    // Handed unchanged to Component_Node_List when a node section is written as text.
    std::uint8_t node_order_;
    // Read for each diagram of a walk, so a change in the middle of a walk affects the diagrams
    // still queued.
    std::int32_t walk_order_;
};

namespace report_text {
// These constants must stay plain string literals: some are passed on through data() as C strings
// and rely on the null character at the end.
inline constexpr std::string_view process_pool = "Process Pool";
inline constexpr std::string_view object_pool = "Object Pool";
inline constexpr std::string_view state_pool = "State Pool";
inline constexpr std::string_view fact_pool = "Fact Pool";
inline constexpr std::string_view property_pool = "Property Pool";
inline constexpr std::string_view idef0_ref = "IDEF0/User Ref";
inline constexpr std::string_view objects = "Objects";
inline constexpr std::string_view facts = "Facts";
inline constexpr std::string_view entry_constraints = "Entry Constraints";
inline constexpr std::string_view state_constraints = "State Constraints";
inline constexpr std::string_view exit_constraints = "Exit Constraints";
inline constexpr std::string_view properties = "Properties";
inline constexpr std::string_view node_list = "Node List";
inline constexpr std::string_view vertical_tree = "Vertical Node Tree";
inline constexpr std::string_view horizontal_tree = "Horizontal Node Tree";
// Joined with decomp for the title of a flow's decomposition, giving "Process Flow Decomp"; a
// top-level flow uses scenario instead.
inline constexpr std::string_view process_flow = "Process Flow";
inline constexpr std::string_view decomp = "Decomp";
inline constexpr std::string_view scenario = "Scenario";
inline constexpr std::string_view ostn = "OSTN";
inline constexpr std::string_view title_prefix = "Title:";
inline constexpr std::string_view process_flow_diagram = "Process Flow Diagram";
inline constexpr std::string_view ostn_diagram = "OSTN Diagram";
inline constexpr std::string_view matrix = "Process-Object Matrix";
inline constexpr std::string_view process_list = "Process List";
inline constexpr std::string_view junction_list = "Junction List";
inline constexpr std::string_view referent_list = "Referent List";
inline constexpr std::string_view link_list = "Link List";
inline constexpr std::string_view state_list = "State List";
inline constexpr std::string_view referents = "Referents";
inline constexpr std::string_view purpose = "Purpose";
inline constexpr std::string_view viewpoint = "Viewpoint";
inline constexpr std::string_view context = "Context";
inline constexpr std::string_view contents = "Contents";
inline constexpr std::string_view processes = "Processes";
inline constexpr std::string_view junctions = "Junctions";
inline constexpr std::string_view links = "Links";
inline constexpr std::string_view object_states = "Object States";
inline constexpr std::string_view transition_arcs = "Transition Arcs";
inline constexpr std::string_view referent_word = "[Referent]";
inline constexpr std::string_view simulation_information = "Simulation Information";
} // namespace report_text
