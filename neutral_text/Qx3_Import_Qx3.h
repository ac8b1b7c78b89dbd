#pragma once

#include "model/W_TArray.h"
#include "model/W_TList.h"
#include "neutral_text/Qx_Import_Text.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

class Qx_Job_Status;
class Qx_Named_Component;
class Qx_Pool;
class Qx_Pool_Item;
class Qx3_Elab;
class Qx3_Import_Info;
class Qx3_Junction;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_Project;
class Qx3_State;
struct Hex_Pair;
struct Qx_Name_XRef;

// An old component id of the writing project and the id its element became here, from a
// "Hex To Refnum Mapping" section.
struct Qx3_Id_Mapping {
    std::uint32_t old_id = 0;
    std::uint32_t new_id = 0;
};

// Reads an IDEF3 neutral text or dump text into the open IDEF3 project: the pools, the
// scenarios, OSTNs and decompositions, the project summary and properties. Items are tied to
// the project by name under the session's merge mode (rename, combine, ignore, or make and
// list the conflict) and to the text's numbers through the pair lists; after the last section
// the numbers inside simulation information are turned into the ids the read gave.
//
// Every operation that reads a block starts at the block's key line and leaves the reader at
// the block's end line or at the line that stopped it. Components answered by the matchers
// carry one reference for the caller.
class Qx3_Import_Qx3 : public Qx_Import_Text {
public:
    static constexpr std::size_t name_limit = 50;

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
    Qx_Pool_Item* find_or_make_pool_item(Qx_Pool& pool, W_TList<Qx_Import_XRef>& pairs,
                                         W_TList<Qx_Name_XRef>& names) override;
    Qx_Pool_Item* find_or_make_listed_item(Qx_Pool& pool, W_TList<Qx_Import_XRef>& pairs,
                                           W_TList<Qx_Name_XRef>& names) override;
    // On the header line: false only for version 1.0.
    bool check_version() override;
    void read_item_key(Qx_Named_Component& component) override;
    void after_name_lists() override;

    // --- blocks shared with the scenario readers and the paste reader
    // Takes over the reference on elaboration (may be null: nothing is read).
    void read_elaboration(Qx3_Elab* elaboration);
    void read_elab_object_list(Qx3_Elab& elaboration);
    void read_object_occurrence_list(Qx3_Elab& elaboration);
    void read_elab_fact_list(Qx3_Elab& elaboration);
    void read_elab_constraint_list(Qx3_Elab& elaboration);
    void read_object_type(Qx3_Object& object);

    // --- item matching, name conflicts and numbers
    // The item of a list entry line (keyword, number, name in parentheses), or null.
    Qx_Pool_Item* match_listed_item(Qx_Pool& pool, W_TList<Qx_Import_XRef>& pairs,
                                    W_TList<Qx_Name_XRef>& names);
    // The object of an "Object-Occurrence" entry: object pool only, no cross-pool conflict,
    // new objects by the project's factory. Null when there is none.
    Qx3_Object* match_listed_object(W_TList<Qx_Import_XRef>& pairs, W_TList<Qx_Name_XRef>& names);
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
    // --- end of scenarios, OSTNs and decompositions

    Qx3_Project& qx3_project() { return project3_; }
    Qx3_Import_Info& session() { return session_; }
    const Qx3_Import_Info& session() const { return session_; }

    W_TList<Qx_Import_XRef> process_pairs{true};
    W_TList<Qx_Import_XRef> object_pairs{true};
    W_TList<Qx_Import_XRef> state_pairs{true};
    W_TList<Qx_Import_XRef> fact_pairs{true};
    W_TList<Qx_Import_XRef> diagram_pairs{true};
    W_TList<Qx_Import_XRef> element_pairs{true};
    // (referent id, number of the element it is attached to) of the diagram being read.
    W_TList<Qx_Import_XRef> pending_attachments{true};
    // Items and diagrams of the project before the read (names cut to 50 characters).
    W_TList<Qx_Name_XRef> process_names{true};
    W_TList<Qx_Name_XRef> object_names{true};
    W_TList<Qx_Name_XRef> state_names{true};
    W_TList<Qx_Name_XRef> fact_names{true};
    // (process id, "IDEF0 Ref" text cut to 50 characters) of the Process Pool, in text order.
    W_TList<Qx_Name_XRef> idef0_refs{true};
    W_TList<Qx_Name_XRef> diagram_names{true};
    std::uint8_t counter_was_zero = 0;
    std::int32_t major_version_ = 0;
    std::int32_t minor_version_ = 0;
    // In text order.
    W_TList<Qx3_Id_Mapping> id_mapping{true};
    W_TArray<std::uint32_t> simulation_owners{10, 10, 0};

private:
    void read_state_constraints(Qx3_State& state, std::string_view keyword);
    void read_object_occurrence_keys(Qx3_Object_Use& use);
    Qx_Pool_Item* find_cross_pool_conflict(Qx_Pool& pool, std::string_view name);
    Qx_Pool_Item* find_pool_item_by_name(Qx_Pool& pool, std::string_view name);
    // The item a pool block's header or a list entry makes under the merge mode, or null.
    Qx_Pool_Item* make_item(Qx_Pool& pool, std::string_view name, bool listed);
    // Lists the conflict (mode 3, item made) or releases the conflict item; takes it over.
    void settle_conflict(Qx_Pool_Item* conflict, Qx_Pool_Item* item);

    Qx3_Project& project3_;
    Qx3_Import_Info& session_;
};
