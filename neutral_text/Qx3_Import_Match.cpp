/*
 * Ties each numbered item of the text to a project pool item and holds the naming, numbering and
 * description rules that go with it. A number already paired with a project id wins; otherwise the
 * name is looked up among the names on the lists, and the merge mode decides between reusing that
 * item, making a new one under an affixed name, and listing the two as a conflict. New pairs are
 * recorded at once, so later mentions of the number reach the same item. A per-pool name index,
 * extended as the pool grows, serves the lookups that also cover items made during the read.
 */
#include "neutral_text/Qx3_Import_Qx3.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <array>
#include <string>
#include <utility>

namespace {

constexpr std::string_view description_separator = "\r\n";

// How a pool that is not in "display conflicts" mode finds or makes an item of a name.
enum class Make_Rule {
    // An item of the name made earlier (or existing) is reused.
    reuse_by_name,
    // Reused unless the name conflict renames the incoming item.
    reuse_unless_renaming,
    // The pool is not searched; an item is created even when it already holds one of that name.
    always_new,
};

// Picks the rule by pool type. Facts and constraints reuse by name in both list entries and item
// blocks, and objects do so unless renaming; processes follow the objects' rule only outside a
// list, and the remaining pools get a new item each time.
Make_Rule make_rule(const Qx_Pool& pool, bool listed) {
    if (pool.is_a(Qx3_Fact_Pool::type_name) || pool.is_a(Qx_Constraint_Pool::type_name)) {
        return Make_Rule::reuse_by_name;
    }
    // A list entry makes a new process even when one of the name was made earlier.
    if (pool.is_a(Qx3_Object_Pool::type_name) || (!listed && pool.is_a(Qx3_UOB_Pool::type_name))) {
        return Make_Rule::reuse_unless_renaming;
    }
    return Make_Rule::always_new;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Matching

Qx_Ref<Qx_Pool_Item> Qx3_Import_Qx3::find_or_make_pool_item(Qx_Pool& pool,
                                                            Qx_Import_Pair_List& pairs,
                                                            Qx_Import_Name_List& names) {
    // Number and line are taken before read_name_ahead moves the reader on; afterwards the current
    // line is no longer the item's key line, and the noted position would be wrong.
    const std::int32_t number = number_in(current_line());
    const std::int32_t number_line = line_counter();
    // Lines of the item before its "Name" line are passed over in every case.
    std::string name = read_name_ahead();
    note_numbered_name(pairs, number, name, number_line);
    return match_item(pool, pairs, names, number, std::move(name), false);
}

Qx_Ref<Qx_Pool_Item> Qx3_Import_Qx3::find_or_make_listed_item(Qx_Pool& pool,
                                                              Qx_Import_Pair_List& pairs,
                                                              Qx_Import_Name_List& names) {
    return match_listed_item(pool, pairs, names);
}

Qx_Ref<Qx_Pool_Item> Qx3_Import_Qx3::match_listed_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                       Qx_Import_Name_List& names) {
    // An empty line yields null without a message, while a line that has text but no number is
    // reported by match_item.
    if (current_line().empty()) {
        return nullptr;
    }
    const std::int32_t number = number_in(current_line());
    std::string name = name_in_parentheses(current_line());
    note_numbered_name(pairs, number, name, line_counter());
    return match_item(pool, pairs, names, number, std::move(name), true);
}

// Tries the old number first, then the name, then creation. The order matters: a number met before
// resolves even when this mention carries no name, and does not make a second item. Null means no
// number, no name, or a failed creation.
Qx_Ref<Qx_Pool_Item> Qx3_Import_Qx3::match_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                Qx_Import_Name_List& names, std::int32_t number,
                                                std::string name, bool listed) {
    if (number == 0) {
        add_message(msg_no_number, nullptr, text_severity);
        return nullptr;
    }
    if (Qx_Ref<Qx_Pool_Item> known = find_by_old_id(pairs, number)) {
        return known;
    }
    if (name.empty()) {
        return nullptr;
    }
    Qx_Ref<Qx_Pool_Item> conflict = find_by_name(names, name, pairs, number);
    if (conflict != nullptr && session_.merge_mode == Qx_Import_Info::merge_combine) {
        return conflict;
    }
    // Searched only when the item's own name list had no match. Combine mode has no return after
    // this point, so an item of another pool is never handed back as the match; it can only cause
    // a rename or a listed conflict.
    if (conflict == nullptr) {
        conflict = find_cross_pool_conflict(pool, name);
    }
    // The rename precedes make_item, so both the reuse lookup and the creation see the affixed
    // name.
    if (conflict != nullptr && session_.merge_mode == Qx_Import_Info::merge_use_incoming) {
        name = affixed_name(name);
    }
    Qx_Ref<Qx_Pool_Item> item = make_item(pool, name, listed);
    if (item != nullptr) {
        // From here on find_by_old_id answers for this number. If the text's item 7 became project
        // id 412, the next mention of 7 gives 412 whatever its name.
        add_id_pair(pairs, item->id(), number);
    } else if (!listed) {
        // A failed list entry adds no message here; its caller sees just the null.
        add_message(msg_cannot_create, nullptr, text_severity);
    }
    settle_conflict(std::move(conflict), item.get());
    return item;
}

// The object form of match_listed_item. It differs in three ways: a missing number gives null
// without a message, the names of other pools are not checked, and a failed creation is not
// reported.
Qx_Ref<Qx3_Object> Qx3_Import_Qx3::match_listed_object(Qx_Import_Pair_List& pairs,
                                                       Qx_Import_Name_List& names) {
    const std::int32_t number = number_in(current_line());
    std::string name = name_in_parentheses(current_line());
    if (number == 0) {
        return nullptr;
    }
    note_numbered_name(pairs, number, name, line_counter());
    Qx_Ref<Qx_Pool_Item> item = find_by_old_id(pairs, number);
    if (!item) {
        if (name.empty()) {
            return nullptr;
        }
        Qx_Ref<Qx_Pool_Item> conflict = find_by_name(names, name, pairs, number);
        if (conflict != nullptr && session_.merge_mode == Qx_Import_Info::merge_combine) {
            item = std::move(conflict);
        } else {
            if (conflict != nullptr && session_.merge_mode == Qx_Import_Info::merge_use_incoming) {
                name = affixed_name(name);
            }
            Qx_Pool& pool = project3_.object_pool();
            // Mirrors reuse_unless_renaming in make_item: prompt mode needs a separate item to
            // list beside the existing one, and use-incoming mode has to create the renamed item.
            if (session_.merge_mode != Qx_Import_Info::merge_prompt &&
                session_.merge_mode != Qx_Import_Info::merge_use_incoming) {
                item = find_pool_item_by_name(pool, name);
            }
            if (!item) {
                item = project3_.create_object(name.c_str());
            }
            if (item) {
                add_id_pair(pairs, item->id(), number);
            }
            settle_conflict(std::move(conflict), item.get());
        }
    }
    return ref_cast_if<Qx3_Object>(std::move(item));
}

Qx_Ref<Qx_Pool_Item> Qx3_Import_Qx3::make_item(Qx_Pool& pool, std::string_view name, bool listed) {
    // create_item is given a C string, and a string_view need not end in a null character, hence
    // the copy.
    const std::string text(name);
    const std::int32_t mode = session_.merge_mode;
    // Prompt mode skips the lookup altogether, so the incoming item stays distinct from the
    // project item it conflicts with.
    if (mode != Qx_Import_Info::merge_prompt) {
        const Make_Rule rule = make_rule(pool, listed);
        const bool reuse =
            rule == Make_Rule::reuse_by_name || (rule == Make_Rule::reuse_unless_renaming &&
                                                 mode != Qx_Import_Info::merge_use_incoming);
        if (reuse) {
            if (Qx_Ref<Qx_Pool_Item> named = find_pool_item_by_name(pool, name)) {
                return named;
            }
        }
    }
    return pool.create_item(text.c_str());
}

// Consumes the caller's reference on conflict whatever the outcome. The pair is listed only in
// prompt mode and only if an item was made; item is borrowed, and list_conflict adds its own
// reference to it.
void Qx3_Import_Qx3::settle_conflict(Qx_Ref<Qx_Pool_Item>&& conflict, Qx_Pool_Item* item) {
    if (conflict == nullptr) {
        return;
    }
    if (item == nullptr || session_.merge_mode != Qx_Import_Info::merge_prompt) {
        conflict.reset();
        return;
    }
    session_.list_conflict(std::move(conflict), item);
}

Qx_Ref<Qx_Pool_Item> Qx3_Import_Qx3::find_cross_pool_conflict(Qx_Pool& pool,
                                                              std::string_view name) {
    std::array<const Qx_Import_Name_List*, 2> spaces{};
    if (pool.is_a(Qx3_UOB_Pool::type_name)) {
        spaces = {&state_names, &object_names};
    } else if (pool.is_a(Qx3_Object_Pool::type_name)) {
        spaces = {&state_names, &process_names};
    } else if (pool.is_a(Qx3_Obj_State_Pool::type_name)) {
        spaces = {&object_names, &process_names};
    } else {
        return nullptr;
    }
    // The first list that has the name decides, so for a process a state comes before an object of
    // the same name. If the entry's component does not load as a pool item, the search ends there
    // and does not go on to the second list.
    for (const Qx_Import_Name_List* names : spaces) {
        const Qx_Name_XRef* entry = names->find(name);
        if (entry == nullptr) {
            continue;
        }
        Qx_Ref<Qx_Component> component = project().load_component(entry->id);
        if (!is_element<Qx_Pool_Item>(component.get())) {
            return nullptr;
        }
        return ref_cast<Qx_Pool_Item>(std::move(component));
    }
    return nullptr;
}

// Looks the name up in the index, then loads the item and compares its current name, since it may
// have been renamed after indexing. Only such a stale hit leads to the second pass; a name absent
// from the index returns null at once.
Qx_Ref<Qx_Pool_Item> Qx3_Import_Qx3::find_pool_item_by_name(Qx_Pool& pool, std::string_view name) {
    Name_Index& index = name_indexes_[&pool];
    // A second pass starts from a fresh index, in case an indexed item changed meanwhile.
    for (int pass = 0; pass < 2; ++pass) {
        update_name_index(pool, index, pass > 0);
        const auto found = index.first_ids.find(std::string(name));
        if (found == index.first_ids.end()) {
            return nullptr;
        }
        Qx_Ref<Qx_Component> component = project().load_component(found->second);
        if (const auto* item = element_as<Qx_Pool_Item>(component.get());
            item && item->name() == name) {
            return ref_cast<Qx_Pool_Item>(std::move(component));
        }
    }
    return nullptr;
}

// Brings the index up to the pool's present length, loading only the ids it has not seen. With 5
// ids indexed and 8 in the pool, positions 5 to 7 are loaded. A pool shortened to 4, or a
// different id at position 4, starts the index afresh.
void Qx3_Import_Qx3::update_name_index(Qx_Pool& pool, Name_Index& index, bool rebuild) {
    const Id_Array& ids = pool.ids();
    const int used = ids.used();
    // Items are only appended while the index lives; anything else starts it again.
    if (rebuild || used < index.indexed ||
        (index.indexed > 0 && ids.item_at(index.indexed - 1) != index.last_id)) {
        index = Name_Index{};
    }
    for (int i = index.indexed; i < used; ++i) {
        const std::uint32_t id = ids.item_at(i);
        // Recorded before the zero test, because the check above compares the raw slot: skipping a
        // trailing zero would force a rebuild on the next call.
        index.last_id = id;
        if (id == 0) {
            continue;
        }
        const Qx_Ref<Qx_Component> component = project().load_component(id);
        if (const auto* item = element_as<Qx_Pool_Item>(component.get())) {
            (void)index.first_ids.emplace(item->name(), id);
        }
    }
    index.indexed = used;
}

// ---------------------------------------------------------------------------------------
// Names and numbers

std::string Qx3_Import_Qx3::affixed_name(std::string_view name) const {
    // With affix "_", "Weld" becomes "Weld_" when appending is nonzero and "_Weld" when it is 0.
    const std::string& affix = session_.rename_affix;
    return session_.appending != 0 ? std::string(name) + affix : affix + std::string(name);
}

bool Qx3_Import_Qx3::keeps_incoming_numbers() const {
    return session_.id_conflict_mode == Qx3_Import_Info::id_keep_and_show;
}

// Must run for a kind before adjust_number_counter is used for that kind: one flag serves all
// three, and each call overwrites what the last one noted.
void Qx3_Import_Qx3::note_counter_was_zero(Counter_Kind kind) {
    std::int32_t counter = 0;
    switch (kind) {
    case Counter_Kind::process:
        counter = project3_.uob_counter();
        break;
    case Counter_Kind::junction:
        counter = project3_.junction_counter();
        break;
    case Counter_Kind::link:
        counter = project3_.pf_link_counter();
        break;
    }
    counter_was_zero = counter == 0 ? 1 : 0;
}

void Qx3_Import_Qx3::adjust_number_counter(Counter_Kind kind, std::int32_t number) {
    switch (kind) {
    case Counter_Kind::process:
        // A counter that stood at zero when noted follows the incoming numbers through the raise
        // call. Otherwise the project had numbers of its own, and the counter is lowered unless it
        // equals the number given: at 12, number 12 leaves it alone and number 5 lowers it.
        if (counter_was_zero != 0) {
            (void)project3_.raise_uob_counter(number);
        } else if (number != project3_.uob_counter()) {
            project3_.lower_uob_counter();
        }
        break;
    case Counter_Kind::junction:
        if (counter_was_zero != 0) {
            (void)project3_.raise_junction_counter(number);
        } else if (number != project3_.junction_counter()) {
            project3_.lower_junction_counter();
        }
        break;
    case Counter_Kind::link:
        if (counter_was_zero != 0) {
            (void)project3_.raise_link_counter(number);
        } else if (number != project3_.pf_link_counter()) {
            project3_.lower_link_counter();
        }
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Descriptions

void Qx3_Import_Qx3::apply_description(Qx_Named_Component& component, const std::string& text) {
    // An empty incoming text never erases a description the component already has.
    if (text.empty()) {
        return;
    }
    const std::int32_t mode = session_.merge_mode;
    if (mode == Qx_Import_Info::merge_ignore) {
        return;
    }
    const Qx_Ref<Qx_Glossary> glossary = component.description();
    if (!glossary) {
        return;
    }
    // Combine mode joins texts for every kind of component, use-incoming mode only for notes and
    // sources. Elsewhere the incoming text replaces the old one: "A" followed by "B" gives two
    // lines when joined, and just "B" when not.
    const bool joins = mode == Qx_Import_Info::merge_combine ||
                       (mode == Qx_Import_Info::merge_use_incoming &&
                        (is_element<Qx_Note>(&component) || is_element<Qx_Source>(&component)));
    // No separator before a first text: an item the read made, or one without a description,
    // takes the incoming text as it stands, so repeated reads do not grow blank lines.
    if (joins && !glossary->text().empty()) {
        glossary->replace_text(glossary->text() + std::string(description_separator) + text);
    } else {
        glossary->replace_text(text);
    }
}
