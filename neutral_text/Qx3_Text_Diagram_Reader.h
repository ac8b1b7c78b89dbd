#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Text_Section.h"
#include "neutral_text/Qx_Import_Pair_List.h"

#include <cstdint>
#include <string>
#include <string_view>

class Qx_Job_Status;
class Qx_Pool_Item;
class Qx_Text_Source;
class Qx3_Diagram;
class Qx3_Import_Context;
class Qx3_Junction;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
class Qx3_Linkable;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_State_Use;
class Qx3_Text_Element_Numbers;
class Qx3_Text_Link_Reader;
class Qx3_Text_Pool_Reader;
class Qx3_Text_Referent_Reader;
class Qx3_Text_Sim_Reader;
class Qx3_Uob_Use;

// The scenario, OSTN and decomposition blocks of an IDEF3 text: each diagram with its keys,
// parent and view, its process and state occurrences and its junctions; the links, arcs and
// referents of a block go to their own readers, and the elements' numbers to the numbering
// those readers share.
class Qx3_Text_Diagram_Reader {
public:
    Qx3_Text_Diagram_Reader(const Qx3_Text_Section& section, Qx3_Text_Sim_Reader& sim,
                            Qx3_Text_Pool_Reader& pools, Qx3_Text_Element_Numbers& numbers,
                            Qx3_Text_Link_Reader& links, Qx3_Text_Referent_Reader& referents)
        : text_(section.text), cx_(section.cx), job_status_(section.job_status), sim_(sim),
          pools_(pools), numbers_(numbers), links_(links), referents_(referents) {}

    // Reads a "Scenario List", "OSTN List" or "Decomp List" section up to its end line.
    void read_diagram_list(std::string_view keyword);

private:
    void read_diagram(std::string_view kind);
    void read_diagram_keys(Qx3_Diagram& diagram, std::string_view kind);
    void read_flow_key(Qx3_Process_Flow& flow);
    void read_ostn_key(Qx3_OSTN& ostn);
    void set_diagram_name(Qx3_Diagram& diagram, const std::string& name);
    void read_diagram_parent(Qx3_Diagram& diagram);
    void set_parent_from_pool_item(Qx3_Diagram& diagram, std::int32_t number);
    // Makes use the diagram's parent when the kinds fit and use lies outside the diagram's
    // own subtree (a message otherwise).
    void set_diagram_parent(Qx3_Diagram& diagram, Qx3_Linkable& use);
    void read_diagram_view(Qx3_Process_Flow& flow);
    // The item of class type_name that the current entry's number names; null after message
    // 13 (no number) or 15 (no such item).
    Qx_Ref<Qx_Pool_Item> numbered_entry_item(const Qx_Import_Pair_List& pairs,
                                             std::string_view type_name);
    void read_process_list(Qx3_Process_Flow& flow);
    void read_process_occurrence_list(Qx3_Process_Flow& flow);
    void read_process_occurrence(Qx3_Uob_Use& use);
    void read_state_list(Qx3_OSTN& ostn);
    void read_state_occurrence_list(Qx3_OSTN& ostn);
    void read_state_occurrence(Qx3_State_Use& use);
    Qx3_Junction_Fan cardinality_value();
    Qx3_Junction_Type junction_type_value();
    void read_junction_list(Qx3_Process_Flow& flow);
    void read_junction(Qx3_Process_Flow& flow, std::int32_t number);
    void read_junction_keys(Qx3_Junction& junction);
    // An "ID" line's number becomes the junction's when incoming numbers are kept.
    void set_incoming_junction_number(Qx3_Junction& junction, std::int32_t number);

    Qx_Text_Source& text_;
    Qx3_Import_Context& cx_;
    Qx_Job_Status& job_status_;
    Qx3_Text_Sim_Reader& sim_;
    Qx3_Text_Pool_Reader& pools_;
    Qx3_Text_Element_Numbers& numbers_;
    Qx3_Text_Link_Reader& links_;
    Qx3_Text_Referent_Reader& referents_;
};
