#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Text_Section.h"

#include <cstdint>
#include <string>
#include <string_view>

class Qx_Component;
class Qx_Info_Component;
class Qx_Pool_Item;
class Qx3_Diagram;
class Qx3_Junction;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
class Qx3_Linkable;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_State_Use;
class Qx3_Uob_Use;

// The scenario, OSTN and decomposition blocks of an IDEF3 text: each diagram with its keys,
// parent and view, its process and state occurrences and its junctions; the links, arcs and
// referents of a block go to their own readers. Owns the numbering of elements within the
// text, which those readers share.
class Qx3_Text_Diagram_Reader : private Qx3_Text_Section {
public:
    explicit Qx3_Text_Diagram_Reader(Qx3_Import_Qx3& reader) : Qx3_Text_Section(reader) {}

    // Reads a "Scenario List", "OSTN List" or "Decomp List" section up to its end line.
    void read_diagram_list(std::string_view keyword);

    // --- element numbers of the text
    void register_element_number(const Qx_Component& element);
    // The number of a new element entry, or 0 after reporting a number that is missing or
    // already taken by an element of this text.
    std::int32_t new_element_number(std::int32_t number);
    // Reads a list of numbered element entries up to "End <list>": each line that starts with
    // entry and carries a new element number goes to read(number), then the counts show.
    template <class Read>
    void read_element_list(std::string_view list, std::string_view entry, Read read) {
        while (next_line() && !is_end_of(list)) {
            if (!starts_with(entry)) {
                continue;
            }
            if (const std::int32_t number = new_element_number(number_in(current_line()))) {
                read(number);
                show_counts();
            }
        }
    }
    // A "Note List" of an element without a name (junction, referent).
    void read_element_note_list(Qx_Info_Component& element);

private:
    // Texts before 2.1 number elements per diagram only.
    bool reuses_element_numbers() const;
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
};
