#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "neutral_text/Qx_Import_Text.h"

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Qx_Job_Status;
class Qx_Named_Component;
class Qx_Pool;
class Qx_Pool_Item;
class Qx3_Elab;
class Qx3_Import_Info;
class Qx3_Junction;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_Project;
class Qx3_State;
struct Hex_Pair;
struct Qx_Name_XRef;

// An old component id of the writing project and the id its element became here, from a
// "Hex To Refnum Mapping" section.
// Reads an IDEF3 neutral text or dump text into the open IDEF3 project: the pools, the
// scenarios, OSTNs and decompositions, the project summary and properties. Items are tied to
// the project by name under the session's merge mode (rename, combine, ignore, or make and
// list the conflict) and to the text's numbers through the pair lists; after the last section
// the numbers inside simulation information are turned into the ids the read gave.
//
// Every operation that reads a block starts at the block's key line and leaves the reader at
// the block's end line or at the line that stopped it. Components answered by the matchers
// come as handles.
class Qx3_Import_Qx3 : public Qx_Import_Text {
public:
    Qx3_Import_Qx3(Qx3_Project& project, std::istream& in, Qx_Job_Status& status,
                   Qx3_Import_Info& session);
    ~Qx3_Import_Qx3() override;

    int read() override;

    std::int32_t major_version() const { return major_version_; }
    std::int32_t minor_version() const { return minor_version_; }

protected:
    // Number counters that "ID" lines may set when incoming numbers are kept.
    enum class Counter_Kind { process, junction, link };

    void read_section() override;
    void apply_description(Qx_Named_Component& component, const std::string& text) override;
    Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                Qx_Import_Name_List& names) override;
    Qx_Ref<Qx_Pool_Item> find_or_make_listed_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                  Qx_Import_Name_List& names) override;
    // On the header line: false only for version 1.0.
    bool check_version() override;
    void read_item_key(Qx_Named_Component& component) override;
    void after_name_lists() override;

    // --- blocks shared with the scenario readers and the paste reader
    // Takes over the reference on elaboration (may be null: nothing is read).
    void read_elaboration(Qx_Ref<Qx3_Elab>&& held);
    void read_elab_object_list(Qx3_Elab& elaboration);
    // A property list inside an elaboration: the properties of the elaboration's owner.
    void read_elab_property_list(Qx3_Elab& elaboration);
    void read_object_occurrence_list(Qx3_Elab& elaboration);
    void read_elab_fact_list(Qx3_Elab& elaboration);
    void read_elab_constraint_list(Qx3_Elab& elaboration);
    void read_object_type(Qx3_Object& object);

    // --- item matching, name conflicts and numbers
    // The item of a list entry line (keyword, number, name in parentheses), or null.
    Qx_Ref<Qx_Pool_Item> match_listed_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                           Qx_Import_Name_List& names);
    // The object of an "Object-Occurrence" entry: object pool only, no cross-pool conflict,
    // new objects by the project's factory. Null when there is none.
    Qx_Ref<Qx3_Object> match_listed_object(Qx_Import_Pair_List& pairs, Qx_Import_Name_List& names);
    // name with the session's affix put after it (appending) or before it.
    std::string affixed_name(std::string_view name) const;
    // True when "ID" lines set the numbers of processes, junctions and links.
    bool keeps_incoming_numbers() const;
    // Takes counter_was_zero from the project's counter of that kind.
    void note_counter_was_zero(Counter_Kind kind);
    // After an item of that kind took number from an "ID" line: raises the counter to it when
    // the counter was zero, else gives back the number the item took when it was made.
    void adjust_number_counter(Counter_Kind kind, std::int32_t number);

    // --- simulation references
    // Remembers id, once, among the components whose simulation information is remapped.
    void add_simulation_owner(std::uint32_t id);
    void remap_simulation_references();
    void copy_idef0_refs_to_uses();
    void remap_simulation_defaults();
    void read_hex_mapping();
    // The id here of a component number inside simulation information; 0 when unresolved.
    std::uint32_t remap_sim_id(std::uint32_t old_id) const;
    void remap_id_pairs(W_TList<Hex_Pair>& pairs) const;
    void remap_entity_info(Qx3_Object& object);
    void remap_dedicated_info(Qx3_Object_Use& use);
    void remap_junction_info(Qx3_Junction& junction);

    // --- scenarios, OSTNs and decompositions
    // Reads a "Scenario List", "OSTN List" or "Decomp List" section up to its end line.
    void read_diagram_list(std::string_view keyword);
    // The model classes below are introduced by their first mention ("class Qx3_Diagram&").
    // How the ends of a link entry are listed.
    enum class Link_Fan { one_to_one, many_to_one, one_to_many };
    // Texts before 2.1 number elements per diagram only.
    bool reuses_element_numbers() const;
    void read_diagram(std::string_view kind);
    void read_diagram_keys(class Qx3_Diagram& diagram, std::string_view kind);
    void read_flow_key(class Qx3_Process_Flow& flow);
    void read_ostn_key(class Qx3_OSTN& ostn);
    void set_diagram_name(Qx3_Diagram& diagram, const std::string& name);
    void read_diagram_parent(Qx3_Diagram& diagram);
    void set_parent_from_pool_item(Qx3_Diagram& diagram, std::int32_t number);
    // Makes use the diagram's parent when the kinds fit and use lies outside the diagram's
    // own subtree (a message otherwise).
    void set_diagram_parent(Qx3_Diagram& diagram, class Qx3_Linkable& use);
    void read_diagram_view(Qx3_Process_Flow& flow);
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
    // The item of class type_name that the current entry's number names; null after message
    // 13 (no number) or 15 (no such item).
    Qx_Ref<Qx_Pool_Item> numbered_entry_item(const Qx_Import_Pair_List& pairs,
                                             std::string_view type_name);
    void read_process_list(Qx3_Process_Flow& flow);
    void read_process_occurrence_list(Qx3_Process_Flow& flow);
    void read_process_occurrence(class Qx3_Uob_Use& use);
    void read_state_list(Qx3_OSTN& ostn);
    void read_state_occurrence_list(Qx3_OSTN& ostn);
    void read_state_occurrence(class Qx3_State_Use& use);
    Qx3_Junction_Fan cardinality_value();
    Qx3_Junction_Type junction_type_value();
    void read_junction_list(Qx3_Process_Flow& flow);
    void read_junction(Qx3_Process_Flow& flow, std::int32_t number);
    void read_junction_keys(Qx3_Junction& junction);
    // An "ID" line's number becomes the junction's when incoming numbers are kept.
    void set_incoming_junction_number(Qx3_Junction& junction, std::int32_t number);
    // A "Note List" of an element without a name (junction, referent).
    void read_element_note_list(class Qx_Info_Component& element);
    std::int32_t referent_type_value();
    void read_referent_list(Qx3_Diagram& diagram);
    void read_referent(Qx3_Diagram& diagram, std::int32_t number);
    // The process's first occurrence in diagram, made when there is none; null for an OSTN.
    Qx_Ref<Qx3_Uob_Use> goto_target_use(Qx3_Diagram& diagram, class Qx3_UOB& process);
    void read_referent_keys(class Qx3_Referent& referent);
    void attach_pending_referents();
    // Each answers a handle, empty for none.
    Qx_Ref<Qx_Component> find_referenced_element();
    Qx_Ref<Qx3_Linkable> load_numbered_element(std::int32_t number, std::string_view class_name);
    Qx_Ref<Qx3_Diagram> find_or_make_diagram(std::int32_t number, bool ostn);
    Qx_Ref<Qx3_Linkable> find_element_by_number();
    Qx3_Link_Type link_type_value();
    void read_link_list(Qx3_Process_Flow& flow);
    // Reads "Origin" and "Destination" lines (each list holds its references) up to the
    // entry's end line or the first other line, which stays the current line.
    void read_link_ends(std::string_view keyword, Link_Fan fan, Qx_TList<Qx3_Linkable>& origins,
                        Qx_TList<Qx3_Linkable>& destinations);
    void read_one_to_one_link(Qx3_Process_Flow& flow, std::int32_t number,
                              std::string_view keyword);
    void make_link(Qx3_Process_Flow& flow, Qx3_Linkable& origin, Qx3_Linkable& destination,
                   std::int32_t number, std::string_view keyword);
    void read_fan_link(Qx3_Process_Flow& flow, std::int32_t number, Link_Fan fan,
                       std::string_view keyword);
    // The first link of a fan entry takes its number and keys; null: nothing.
    void number_fan_link(class Qx3_Link* first, std::int32_t number, std::string_view keyword);
    void read_link_keys(Qx3_Link& link, std::string_view keyword);
    void read_link_key(Qx3_Link& link);
    void read_transition_arc_list(Qx3_OSTN& ostn);
    void read_transition_arc(Qx3_OSTN& ostn, std::int32_t number);
    static std::int32_t number_after_first_blank(std::string_view line);
    static std::int32_t number_after_first_hash(std::string_view line);
    // Fields the model sets only when an element is placed.
    static void set_referent_locator(Qx3_Referent& referent, const std::string& locator);
    static void set_junction_number(Qx3_Junction& junction, std::int32_t number);
    static void set_link_number(Qx3_Link& link, std::int32_t number);
    // --- end of scenarios, OSTNs and decompositions

    Qx3_Project& qx3_project() { return project3_; }
    Qx3_Import_Info& session() { return session_; }
    const Qx3_Import_Info& session() const { return session_; }

    Qx_Import_Pair_List process_pairs;
    Qx_Import_Pair_List object_pairs;
    Qx_Import_Pair_List state_pairs;
    Qx_Import_Pair_List fact_pairs;
    Qx_Import_Pair_List diagram_pairs;
    Qx_Import_Pair_List element_pairs;
    // (referent id, number of the element it is attached to) of the diagram being read.
    W_TList<Qx_Import_XRef> pending_attachments{true};
    // Items and diagrams of the project before the read (names cut to 50 characters).
    Qx_Import_Name_List process_names;
    Qx_Import_Name_List object_names;
    Qx_Import_Name_List state_names;
    Qx_Import_Name_List fact_names;
    // (process id, "IDEF0 Ref" text cut to 50 characters) of the Process Pool, in text order.
    Qx_Import_Name_List idef0_refs;
    Qx_Import_Name_List diagram_names;
    std::uint8_t counter_was_zero = 0;
    std::int32_t major_version_ = 0;
    std::int32_t minor_version_ = 0;
    // Old id to new id; the first mapping the text gives an old id holds.
    std::unordered_map<std::uint32_t, std::uint32_t> id_mapping;
    // Components whose simulation records name other components, in the order first met.
    std::vector<std::uint32_t> simulation_owners;
    std::unordered_set<std::uint32_t> simulation_owner_set;

private:
    // "Project Properties", noting whether the text brought simulation defaults.
    void read_project_properties_section();
    void read_state_constraints(Qx3_State& state, std::string_view keyword);
    void read_object_occurrence_keys(Qx3_Object_Use& use);
    Qx_Ref<Qx_Pool_Item> find_cross_pool_conflict(Qx_Pool& pool, std::string_view name);
    Qx_Ref<Qx_Pool_Item> find_pool_item_by_name(Qx_Pool& pool, std::string_view name);
    // The item a pool block's header or a list entry makes under the merge mode, or null.
    Qx_Ref<Qx_Pool_Item> make_item(Qx_Pool& pool, std::string_view name, bool listed);
    // Lists the conflict (mode 3, item made) or releases the conflict item; takes it over.
    void settle_conflict(Qx_Ref<Qx_Pool_Item>&& conflict, Qx_Pool_Item* item);
    // The item that the text's number and name stand for: known by number, combined with an
    // item of that name, or made (renamed by the affix on a conflict); null when there is no
    // number or no name. listed: a list entry rather than a pool block's header.
    Qx_Ref<Qx_Pool_Item> match_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                    Qx_Import_Name_List& names, std::int32_t number,
                                    std::string name, bool listed);

    // The first item of each name in a pool's order, kept up to date as items are appended;
    // dropped after every section, since an item block may rename its item.
    struct Name_Index {
        int indexed = 0;
        std::uint32_t last_id = 0;
        std::unordered_map<std::string, std::uint32_t> first_ids;
    };
    void update_name_index(Qx_Pool& pool, Name_Index& index, bool rebuild);

    Qx3_Project& project3_;
    Qx3_Import_Info& session_;
    std::map<const Qx_Pool*, Name_Index> name_indexes_;
    // The simulation defaults the text brought, set aside until they are remapped; only these
    // are remapped through the text's numbers.
    std::string text_defaults_;
};
