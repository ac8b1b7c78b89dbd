#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Text_Section.h"
#include "neutral_text/Qx_Import_Pair_List.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // A diagram's "Parent" line: the element or the pool item it names, and where it stands.
    struct Parent_Line {
        enum class Form { element, process, state };
        std::uint32_t diagram_id = 0;
        std::string kind;
        std::int32_t diagram_number = 0;
        // The line's value as the text gives it, for the message.
        std::string value;
        std::int32_t line = 0;
        Form form = Form::element;
        std::int32_t number = 0;
    };
    void set_diagram_name(Qx3_Diagram& diagram, const std::string& name);
    void read_diagram_parent(Qx3_Diagram& diagram);
    // The use a Parent line names: the element of its number, or the first use of the pool
    // item; null while the text has not given it.
    Qx_Ref<Qx3_Linkable> parent_use(const Parent_Line& parent);
    // Makes use the diagram's parent when the kinds fit and use lies outside the diagram's
    // own subtree; message 109 naming both otherwise.
    void set_diagram_parent(Qx3_Diagram& diagram, Qx3_Linkable& use, const Parent_Line& parent);
    // Parent lines that named a use the text gives only later: one that turns out to lie in
    // its diagram or below (a loop of decompositions) gets message 109 at its line, any other
    // changes nothing. Those still unknown wait for a later block while numbers span the
    // text, until the list ends.
    void check_waiting_parents(bool list_end);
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
    // The block being read: its word and number.
    std::string block_kind_;
    std::int32_t block_number_ = 0;
    std::vector<Parent_Line> waiting_parents_;
};
