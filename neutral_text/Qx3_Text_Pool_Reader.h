#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Text_Section.h"
#include "neutral_text/Qx_Import_Pair_List.h"

#include <cstdint>
#include <string>
#include <string_view>

class Qx_Info_Component;
class Qx_Named_Component;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Project;
class Qx_Text_Source;
class Qx3_Elab;
class Qx3_Import_Context;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_State;
class Qx3_Text_Sim_Reader;

// The pool items of an IDEF3 text: the item a block's header or a list entry stands for (known
// by number, combined with an item of that name, or made under the session's merge mode and
// listed as a conflict), the IDEF3 keys of process, object and state blocks, and the
// elaborations with their object, fact, constraint and occurrence lists. It also keeps the
// project's number counters in step when "ID" lines give items their incoming numbers.
class Qx3_Text_Pool_Reader {
public:
    // Number counters that "ID" lines may set when incoming numbers are kept.
    enum class Counter_Kind { process, junction, link };

    Qx3_Text_Pool_Reader(const Qx3_Text_Section& section, Qx3_Text_Sim_Reader& sim)
        : text_(section.text), cx_(section.cx), sim_(sim) {}

    // The item of a pool block's header (its number, then the name ahead), or null.
    Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                Qx_Import_Name_List& names);
    // The item of a list entry line (keyword, number, name in parentheses), or null.
    Qx_Ref<Qx_Pool_Item> match_listed_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                           Qx_Import_Name_List& names);
    // The object of an "Object-Occurrence" entry: object pool only, no cross-pool conflict,
    // new objects by the project's factory. Null when there is none.
    Qx_Ref<Qx3_Object> match_listed_object(Qx_Import_Pair_List& pairs, Qx_Import_Name_List& names);
    void read_item_key(Qx_Named_Component& component);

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
    // A "Note List" of an element without a name (junction, referent).
    void read_element_note_list(Qx_Info_Component& element);

    // --- numbers the text gives its items
    // True when "ID" lines set the numbers of processes, junctions and links.
    bool keeps_incoming_numbers() const;
    // Takes counter_was_zero from the project's counter of that kind.
    void note_counter_was_zero(Counter_Kind kind);
    // After an item of that kind took number from an "ID" line: raises the counter to it when
    // the counter was zero, else gives back the number the item took when it was made.
    void adjust_number_counter(Counter_Kind kind, std::int32_t number);

private:
    void read_state_constraints(Qx3_State& state, std::string_view keyword);
    void read_object_occurrence_keys(Qx3_Object_Use& use);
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

    // The project the items go to.
    Qx_Project& project() const;

    Qx_Text_Source& text_;
    Qx3_Import_Context& cx_;
    Qx3_Text_Sim_Reader& sim_;
    std::uint8_t counter_was_zero_ = 0;
};
