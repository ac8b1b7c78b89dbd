/*
 * Turns the numbered and named entries of an IDEF3 text into pool items of the project, then fills
 * those items from the lines below them. An entry's number is looked up first, then its name;
 * failing both, an item is made or reused as the session's merge mode allows, and its id is paired
 * with the number so that later entries find it. The readers share one text position, so a list
 * reader that stops on an enclosing end line leaves that line current for its caller to test.
 * Number counters are corrected through a flag that has to be taken beforehand.
 */
#include "neutral_text/Qx3_Text_Pool_Reader.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Text_Sim_Reader.h"
#include "neutral_text/Qx_Text_Source.h"

#include <array>
#include <string>
#include <utility>

namespace {

// How a pool that is not in "display conflicts" mode finds or makes an item of a name.
enum class Make_Rule {
    // An item of the name made earlier (or existing) is reused.
    reuse_by_name,
    // Reused unless the name conflict renames the incoming item.
    reuse_unless_renaming,
    // The pool is asked for a new item without a look at the names it already holds.
    always_new,
};

// The tests run in order and what matches none of them, such as the note pool, gets a new item
// each time. Facts and constraints may be reused even when incoming items are renamed. For
// processes the caller matters: with listed false an existing name can be reused, with listed true
// it cannot.
Make_Rule make_rule(const Qx_Pool& pool, bool listed) {
    if (is_element<Qx3_Fact_Pool>(&pool) || is_element<Qx_Constraint_Pool>(&pool)) {
        return Make_Rule::reuse_by_name;
    }
    // A list entry makes a new process even when one of the name was made earlier.
    if (is_element<Qx3_Object_Pool>(&pool) || (!listed && is_element<Qx3_UOB_Pool>(&pool))) {
        return Make_Rule::reuse_unless_renaming;
    }
    return Make_Rule::always_new;
}

// Kind words of objects (simulation kinds 6 to 11), then role words (0 to 4).
struct Word_Value {
    std::string_view word;
    std::int32_t value;
};
constexpr std::array<Word_Value, 6> kind_words{{
    {"Entity", 6},
    {"Dedicated Resource", 7},
    {"Shared Resource", 8},
    {"Queue", 9},
    {"Transport", 10},
    {"Logical", 11},
}};
constexpr std::array<Word_Value, 5> role_words{{
    {"Agent", 0},
    {"Affected", 1},
    {"Participant", 2},
    {"Created", 3},
    {"Destroyed", 4},
}};
// These two kinds decide which id read_object_occurrence_list registers for simulation. They
// repeat the values of "Entity" and "Dedicated Resource" in kind_words, so the table and the
// constants have to change together.
constexpr std::int32_t entity_kind = 6;
constexpr std::int32_t dedicated_kind = 7;

template <class T> T* as_type(Qx_Component* component) {
    return element_as<T>(component);
}

} // namespace

Qx_Project& Qx3_Text_Pool_Reader::project() const {
    return cx_.project;
}

// ---------------------------------------------------------------------------------------
// Matching

Qx_Ref<Qx_Pool_Item> Qx3_Text_Pool_Reader::find_or_make_pool_item(Qx_Pool& pool,
                                                                  Qx_Import_Pair_List& pairs,
                                                                  Qx_Import_Name_List& names) {
    // The number and its line are taken before the name is read ahead, because that moves the text
    // on from the header. Taken later, they would belong to the "Name" line.
    const std::int32_t number = text_.number_in(text_.current_line());
    const std::int32_t number_line = text_.line_number();
    // Lines of the item before its "Name" line are passed over in every case.
    std::string name = text_.read_name_ahead();
    text_.note_numbered_name(pairs, number, name, number_line);
    return match_item(pool, pairs, names, number, std::move(name), false);
}

Qx_Ref<Qx_Pool_Item> Qx3_Text_Pool_Reader::match_listed_item(Qx_Pool& pool,
                                                             Qx_Import_Pair_List& pairs,
                                                             Qx_Import_Name_List& names) {
    // A blank line inside a list is passed over silently here; match_item would report it as an
    // entry without a number.
    if (text_.current_line().empty()) {
        return nullptr;
    }
    const std::int32_t number = text_.number_in(text_.current_line());
    std::string name = text_.name_in_parentheses(text_.current_line());
    text_.note_numbered_name(pairs, number, name, text_.line_number());
    return match_item(pool, pairs, names, number, std::move(name), true);
}

// The number is tried before the name so that a second mention gives the same item even if the
// first one was renamed. Example: under merge_use_incoming, entry 7 with a name already in use is
// made under the affixed name and paired with 7. The next mention of 7 returns at the number
// lookup, so no second item is made and no second affix is added.
Qx_Ref<Qx_Pool_Item> Qx3_Text_Pool_Reader::match_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                      Qx_Import_Name_List& names,
                                                      std::int32_t number, std::string name,
                                                      bool listed) {
    if (number == 0) {
        text_.add_message(Qx_Text_Source::msg_no_number, nullptr, Qx_Text_Source::text_severity);
        return nullptr;
    }
    if (Qx_Ref<Qx_Pool_Item> known = text_.find_by_old_id(pairs, number)) {
        return known;
    }
    // A number not met before needs a name to make an item from. Without one the result is null
    // and no message is added here.
    if (name.empty()) {
        return nullptr;
    }
    Qx_Ref<Qx_Pool_Item> conflict = text_.find_by_name(names, name, pairs, number);
    // Combining is decided before the other pools are searched. A clash found in another pool is
    // therefore never returned as this entry's item; it can only cause a rename or be listed as a
    // conflict.
    if (conflict != nullptr && cx_.session.merge_mode == Qx_Import_Info::merge_combine) {
        return conflict;
    }
    if (conflict == nullptr) {
        conflict = cx_.find_name_in_other_pools(pool, name);
    }
    // The affix is added before make_item runs, so any lookup by name in there uses the new name
    // and not the one in conflict.
    if (conflict != nullptr && cx_.session.merge_mode == Qx_Import_Info::merge_use_incoming) {
        name = cx_.affixed_name(name);
    }
    Qx_Ref<Qx_Pool_Item> item = make_item(pool, name, listed);
    // The pair is added for a reused item too, so two numbers in the text may lead to one item.
    // When nothing could be made, only a block's header is reported here; a list entry just
    // returns null.
    if (item != nullptr) {
        pairs.add(item->id(), number);
    } else if (!listed) {
        text_.add_message(Qx_Text_Source::msg_cannot_create, nullptr,
                          Qx_Text_Source::text_severity);
    }
    // This comes last because a conflict can be listed only together with the item made beside it.
    settle_conflict(std::move(conflict), item.get());
    return item;
}

Qx_Ref<Qx3_Object> Qx3_Text_Pool_Reader::match_listed_object(Qx_Import_Pair_List& pairs,
                                                             Qx_Import_Name_List& names) {
    const std::int32_t number = text_.number_in(text_.current_line());
    std::string name = text_.name_in_parentheses(text_.current_line());
    // No message is added here: read_object_occurrence_list tests the number itself and reports a
    // missing one before it calls.
    if (number == 0) {
        return nullptr;
    }
    text_.note_numbered_name(pairs, number, name, text_.line_number());
    Qx_Ref<Qx_Pool_Item> item = text_.find_by_old_id(pairs, number);
    if (!item) {
        if (name.empty()) {
            return nullptr;
        }
        Qx_Ref<Qx_Pool_Item> conflict = text_.find_by_name(names, name, pairs, number);
        if (conflict != nullptr && cx_.session.merge_mode == Qx_Import_Info::merge_combine) {
            item = std::move(conflict);
        } else {
            if (conflict != nullptr &&
                cx_.session.merge_mode == Qx_Import_Info::merge_use_incoming) {
                name = cx_.affixed_name(name);
            }
            Qx_Pool& pool = cx_.project.object_pool();
            // The same outcome as make_item has for the object pool. In prompt mode a separate
            // object is needed to set against the conflict, and under merge_use_incoming the
            // object is made new under its possibly affixed name. In the other modes an object of
            // that name is reused if the pool has one.
            if (cx_.session.merge_mode != Qx_Import_Info::merge_prompt &&
                cx_.session.merge_mode != Qx_Import_Info::merge_use_incoming) {
                item = cx_.pool_names.find(pool, name);
            }
            if (!item) {
                item = cx_.project.create_object(name.c_str());
            }
            if (item) {
                pairs.add(item->id(), number);
            }
            settle_conflict(std::move(conflict), item.get());
        }
    }
    // The item may have come from a number or name lookup that knows only pool items, so its type
    // is checked here and anything but an object gives null.
    return ref_cast_if<Qx3_Object>(std::move(item));
}

// Prompt mode goes straight to creation, whatever the pool. Otherwise the rule decides: under
// merge_use_incoming a fact is still looked up by name, while an object is created at once. In the
// remaining modes both are looked up first. The result is null if the pool makes no item.
Qx_Ref<Qx_Pool_Item> Qx3_Text_Pool_Reader::make_item(Qx_Pool& pool, std::string_view name,
                                                     bool listed) {
    // A string_view need not end in a null character, which create_item's C string needs, hence
    // the copy.
    const std::string text(name);
    const std::int32_t mode = cx_.session.merge_mode;
    if (mode != Qx_Import_Info::merge_prompt) {
        const Make_Rule rule = make_rule(pool, listed);
        const bool reuse =
            rule == Make_Rule::reuse_by_name || (rule == Make_Rule::reuse_unless_renaming &&
                                                 mode != Qx_Import_Info::merge_use_incoming);
        if (reuse) {
            if (Qx_Ref<Qx_Pool_Item> named = cx_.pool_names.find(pool, name)) {
                return named;
            }
        }
    }
    return pool.create_item(text.c_str());
}

void Qx3_Text_Pool_Reader::settle_conflict(Qx_Ref<Qx_Pool_Item>&& conflict, Qx_Pool_Item* item) {
    if (conflict == nullptr) {
        return;
    }
    // Even in prompt mode there is nothing to choose between when no item was made, so the
    // reference is released instead of listed.
    if (item == nullptr || cx_.session.merge_mode != Qx_Import_Info::merge_prompt) {
        conflict.reset();
        return;
    }
    cx_.session.list_conflict(std::move(conflict), item);
}

// ---------------------------------------------------------------------------------------
// Names and numbers

bool Qx3_Text_Pool_Reader::keeps_incoming_numbers() const {
    return cx_.session.id_conflict_mode == Qx3_Import_Info::id_keep_and_show;
}

// Call this before making the items whose numbers will be adjusted, since making one can move the
// counter off zero. A single flag serves all three kinds: a call for links replaces what was noted
// for processes.
void Qx3_Text_Pool_Reader::note_counter_was_zero(Counter_Kind kind) {
    std::int32_t counter = 0;
    switch (kind) {
    case Counter_Kind::process:
        counter = cx_.project.uob_counter();
        break;
    case Counter_Kind::junction:
        counter = cx_.project.junction_counter();
        break;
    case Counter_Kind::link:
        counter = cx_.project.pf_link_counter();
        break;
    }
    counter_was_zero_ = counter == 0 ? 1 : 0;
}

// Example with a counter that was not zero at the start: a new item took 12 and the counter stands
// at 12. An incoming 5 differs, so the counter is lowered and 12 can be given out again. An
// incoming 12 equals the counter, which stays, because that number is now in use. If the item did
// not take the last number, lowering would give back a number that belongs to another item, so
// callers must rule that out first.
void Qx3_Text_Pool_Reader::adjust_number_counter(Counter_Kind kind, std::int32_t number) {
    switch (kind) {
    case Counter_Kind::process:
        if (counter_was_zero_ != 0) {
            cx_.project.raise_uob_counter(number);
        } else if (number != cx_.project.uob_counter()) {
            cx_.project.lower_uob_counter();
        }
        break;
    case Counter_Kind::junction:
        if (counter_was_zero_ != 0) {
            cx_.project.raise_junction_counter(number);
        } else if (number != cx_.project.junction_counter()) {
            cx_.project.lower_junction_counter();
        }
        break;
    case Counter_Kind::link:
        if (counter_was_zero_ != 0) {
            cx_.project.raise_link_counter(number);
        } else if (number != cx_.project.pf_link_counter()) {
            cx_.project.lower_link_counter();
        }
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Keys of IDEF3 pool items

void Qx3_Text_Pool_Reader::read_item_key(Qx_Named_Component& component) {
    // The keyword picks the branch and the component's type decides whether anything is done
    // there. A "Type" line in a process block, for instance, is matched and then ignored.
    auto* process = as_type<Qx3_UOB>(&component);
    auto* object = as_type<Qx3_Object>(&component);
    auto* state = as_type<Qx3_State>(&component);
    // This test has to stand before the one for "ID", which would also match a line starting with
    // "IDEF0 Ref".
    if (text_.starts_with("IDEF0 Ref")) {
        if (process != nullptr) {
            const std::string value = text_.value_after_colon(text_.current_line());
            process->set_idef0_ref(value.c_str());
            cx_.idef0_refs.append(value, process->id());
        }
    } else if (text_.starts_with("ID")) {
        // In the other id conflict modes the line is ignored and the process keeps the number it
        // already has.
        if (process != nullptr && keeps_incoming_numbers()) {
            const std::string_view line = text_.current_line();
            const std::size_t blank = line.find(' ');
            const std::int32_t number =
                blank == std::string_view::npos ? 0 : text_.leading_number(line.substr(blank + 1));
            // Only the number a process took when this read made it can be given back: a
            // process met again, or an older one matched by name, holds no number at the counter.
            const bool took_last_number = process->uob_number() == cx_.project.uob_counter();
            // This overwrites the number that took_last_number compares with the counter, so it
            // must not move above that comparison.
            process->set_uob_number(number);
            process->mark_imported();
            // If the counter began at zero it is raised for a process met again as well, since
            // raising gives no number back.
            if (counter_was_zero_ != 0 || took_last_number) {
                adjust_number_counter(Counter_Kind::process, number);
            }
        }
    } else if (text_.starts_with("Type") || text_.starts_with("Specific Type")) {
        if (object != nullptr) {
            read_object_type(*object);
        }
    } else if (text_.starts_with("Elaboration")) {
        if (process != nullptr) {
            read_elaboration(process->elaboration());
        } else if (object != nullptr) {
            read_elaboration(object->elaboration());
        }
    } else if (state != nullptr) {
        for (const std::string_view keyword :
             {"Entry Constraints", "State Constraints", "Exit Constraints"}) {
            if (text_.starts_with(keyword)) {
                // The keyword is passed on because it names both the end line to stop at and the
                // list to fill.
                read_state_constraints(*state, keyword);
                break;
            }
        }
    }
}

// One line sets either the kind or the role, never both. "Type: Shared Resource" matches the first
// table and sets kind 8; "Type: Affected" falls through to the second and sets role 1. A word in
// neither table leaves the object as it was.
void Qx3_Text_Pool_Reader::read_object_type(Qx3_Object& object) {
    const std::string value = text_.value_after_colon(text_.current_line());
    for (const Word_Value& kind : kind_words) {
        if (text_.starts_with(kind.word, value)) {
            object.set_kind(kind.value);
            return;
        }
    }
    for (const Word_Value& role : role_words) {
        if (text_.starts_with(role.word, value)) {
            object.set_role(role.value);
            return;
        }
    }
}

void Qx3_Text_Pool_Reader::read_state_constraints(Qx3_State& state, std::string_view keyword) {
    while (text_.next_line() && !text_.is_end_of(keyword)) {
        const Qx_Ref<Qx_Pool_Item> item =
            match_listed_item(cx_.project.constraint_pool(), text_.pairs(Qx_Pool_Kind::constraint),
                              text_.names(Qx_Pool_Kind::constraint));
        auto* constraint = as_type<Qx_Constraint>(item.get());
        // Blank lines and entries that yield no constraint end up here, and the list goes on with
        // its next line.
        if (constraint == nullptr) {
            continue;
        }
        if (keyword == "Entry Constraints") {
            state.add_entry_constraint(*constraint);
        } else if (keyword == "State Constraints") {
            state.add_state_constraint(*constraint);
        } else {
            // Reached for "Exit Constraints", the only other keyword read_item_key passes.
            state.add_exit_constraint(*constraint);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Elaborations

void Qx3_Text_Pool_Reader::read_elaboration(Qx_Ref<Qx3_Elab>&& held) {
    // No line is consumed in this case, so the block's lines are left to the caller's loop.
    if (!held) {
        return;
    }
    // The sub-lists stop at the elaboration's own end line too; it is tested before reading on.
    while (!text_.is_end_of("Elaboration") && text_.next_line()) {
        if (text_.current_line().empty()) {
            continue;
        }
        if (text_.starts_with("Object List")) {
            read_elab_object_list(*held);
        } else if (text_.starts_with("Object Occurrence List")) {
            read_object_occurrence_list(*held);
        } else if (text_.starts_with("Fact List")) {
            read_elab_fact_list(*held);
        } else if (text_.starts_with("Constraint List")) {
            read_elab_constraint_list(*held);
        } else if (text_.starts_with("Property List")) {
            read_elab_property_list(*held);
        }
    }
}

void Qx3_Text_Pool_Reader::read_elab_property_list(Qx3_Elab& elaboration) {
    const Qx_Ref<Qx_Component> owner = elaboration.owner();
    if (!owner) {
        return;
    }
    // An owner that cannot hold properties leaves the text where it is, and read_elaboration
    // carries on from the list's first line.
    if (auto* properties = element_as<Qx_Property_Mixin>(owner.get())) {
        text_.read_property_list(*properties);
    }
}

void Qx3_Text_Pool_Reader::read_elab_object_list(Qx3_Elab& elaboration) {
    while (text_.next_line() && !text_.is_end_of("Object List") &&
           !text_.is_end_of("Elaboration")) {
        const Qx_Ref<Qx_Pool_Item> item =
            match_listed_item(cx_.project.object_pool(), cx_.object_pairs, cx_.object_names);
        if (auto* object = as_type<Qx3_Object>(item.get())) {
            elaboration.add_object(*object);
        }
    }
}

void Qx3_Text_Pool_Reader::read_elab_fact_list(Qx3_Elab& elaboration) {
    while (text_.next_line() && !text_.is_end_of("Fact List") && !text_.is_end_of("Elaboration")) {
        const Qx_Ref<Qx_Pool_Item> item =
            match_listed_item(cx_.project.fact_pool(), cx_.fact_pairs, cx_.fact_names);
        if (auto* fact = as_type<Qx3_Fact>(item.get())) {
            elaboration.add_fact(*fact);
        }
    }
}

void Qx3_Text_Pool_Reader::read_elab_constraint_list(Qx3_Elab& elaboration) {
    while (text_.next_line() && !text_.is_end_of("Constraint List") &&
           !text_.is_end_of("Elaboration")) {
        // These are the pair and name lists read_state_constraints uses, so a constraint number
        // met in a state block stands for the same item here.
        const Qx_Ref<Qx_Pool_Item> item =
            match_listed_item(cx_.project.constraint_pool(), text_.pairs(Qx_Pool_Kind::constraint),
                              text_.names(Qx_Pool_Kind::constraint));
        if (auto* constraint = as_type<Qx_Constraint>(item.get())) {
            elaboration.attach(constraint);
        }
    }
}

void Qx3_Text_Pool_Reader::read_object_occurrence_list(Qx3_Elab& elaboration) {
    // The end lines are tested before reading on, because read_object_occurrence_keys may already
    // have stopped on the end of the whole list. Reading first would skip that line and run into
    // what follows.
    while (!text_.is_end_of("Object Occurrence List") && !text_.is_end_of("Elaboration") &&
           text_.next_line()) {
        if (!text_.starts_with("Object-Occurrence")) {
            continue;
        }
        Qx_Ref<Qx3_Object> object;
        if (text_.number_in(text_.current_line()) == 0) {
            text_.add_message(Qx_Text_Source::msg_no_number, nullptr,
                              Qx_Text_Source::text_severity);
        } else {
            object = match_listed_object(cx_.object_pairs, cx_.object_names);
        }
        // An entry without a number gets this message in addition to the one above. An entry with
        // a number arrives here when it has no usable name or no object could be matched or made.
        if (!object) {
            text_.add_message(Qx_Text_Source::msg_no_such_item, nullptr,
                              Qx_Text_Source::text_severity);
            text_.show_counts();
            continue;
        }
        const std::uint32_t use_id = elaboration.add_object(*object);
        // An id of 0 means there is no occurrence to fill: the keys are not read, and the loop
        // passes over the entry's remaining lines.
        if (use_id != 0) {
            const Qx_Ref<Qx3_Object_Use> use = cx_.project.load_object_use(use_id);
            if (use) {
                read_object_occurrence_keys(*use);
            }
            // An entity is registered under the object's own id, however many occurrences it has,
            // while a dedicated resource is registered once for each occurrence under that
            // occurrence's id. Objects of other kinds are not registered here.
            if (object->object_kind() == entity_kind) {
                sim_.add_simulation_owner(object->id());
            } else if (object->object_kind() == dedicated_kind) {
                sim_.add_simulation_owner(use_id);
            }
        }
        text_.show_counts();
    }
}

void Qx3_Text_Pool_Reader::read_object_occurrence_keys(Qx3_Object_Use& use) {
    while (text_.next_line() && !text_.is_end_of("Object-Occurrence") &&
           !text_.is_end_of("Object Occurrence List")) {
        if (text_.starts_with("Property List")) {
            text_.read_property_list(use);
        }
    }
}

void Qx3_Text_Pool_Reader::read_element_note_list(Qx_Info_Component& element) {
    while (text_.next_line() && !text_.is_end_of("Note List")) {
        const Qx_Ref<Qx_Pool_Item> item =
            match_listed_item(cx_.project.note_pool(), text_.pairs(Qx_Pool_Kind::note),
                              text_.names(Qx_Pool_Kind::note));
        if (auto* note = element_as<Qx_Note>(item.get())) {
            element.add_note(note);
        }
    }
    // The loop also ends when the text runs out, so the end line still has to be checked.
    text_.expect_end("Note List");
}
