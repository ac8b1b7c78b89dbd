/*
 * Builds new owning lists from existing ones: the pool items behind a list of uses, typed copies
 * of untyped lists, and the project-wide sequence of components open to attachments. The list
 * builders share one skeleton, in which entries are filtered by kind and references are moved into
 * the new list. The name sorts load each item once, replace the names by integer ranks and sort on
 * those. If memory for the ranks runs out, they fall back to a comparator sort that holds the
 * loaded items until it ends.
 */
#include "idef3/Qx3_List_Helpers.h"

#include "idef3/Qx3_Compare.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// An entry that is not a Use is skipped just like one whose item does not load, so the result can
// be shorter than list and positions in the two need not match. Two uses of one item add that item
// twice.
template <class Use, class Item, class Load>
std::unique_ptr<Qx_TList<Item>> items_of(const Qx_List& list, Load item_of) {
    auto items = std::make_unique<Qx_TList<Item>>(true);
    for (const Qx_Component* entry : list_entries(list)) {
        const Use* use = element_as<Use>(entry);
        if (use == nullptr) {
            continue;
        }
        if (Qx_Ref<Item> item = item_of(*use)) {
            items->append(std::move(item));
        }
    }
    return items;
}

// A null list gives an empty typed list, so callers of as_link_list and as_linkable_list can use
// the answer without a null test.
template <class T> std::unique_ptr<Qx_TList<T>> retyped(std::unique_ptr<Qx_List> list) {
    auto typed = std::make_unique<Qx_TList<T>>(true);
    if (list) {
        typed->take_all(std::move(list));
    }
    return typed;
}

void take_pool_items(Qx_List& into, Qx_Pool& pool) {
    into.take_all(pool.make_item_list(true, nullptr));
}

// Every diagram of the list, each followed by the elements placed in it.
template <class Diagram>
void take_diagrams(Qx_List& into, std::unique_ptr<Qx_TList<Diagram>> diagrams) {
    while (diagrams->count() > 0) {
        Diagram* diagram = diagrams->remove_at(0);
        // The elements are fetched before the diagram goes into the result, but are added after
        // it, so each diagram heads its own group. The false asks for them unsorted.
        std::unique_ptr<Qx_List> elements = diagram->linkables(false);
        into.append(diagram);
        into.take_all(std::move(elements));
    }
}

} // namespace

std::unique_ptr<Qx_TList<Qx3_UOB>> uobs_of_uses(const Qx_List& list) {
    return items_of<Qx3_Uob_Use, Qx3_UOB>(list, [](const Qx3_Uob_Use& use) { return use.uob(); });
}

std::unique_ptr<Qx_TList<Qx3_State>> states_of_uses(const Qx_List& list) {
    return items_of<Qx3_State_Use, Qx3_State>(list,
                                              [](const Qx3_State_Use& use) { return use.state(); });
}

std::unique_ptr<Qx_TList<Qx3_Object>> objects_of_object_uses(const Qx_List& list) {
    return items_of<Qx3_Object_Use, Qx3_Object>(
        list, [](const Qx3_Object_Use& use) { return use.object(); });
}

void sort_uob_uses(Qx_List& list, Qx_Compare compare) {
    const auto loaded = uobs_of_uses(list);
    if (loaded) {
        list.sort(compare);
    }
}

void sort_state_uses(Qx_List& list, Qx_Compare compare) {
    const auto loaded = states_of_uses(list);
    if (loaded) {
        list.sort(compare);
    }
}

namespace {

// Real ranks start at 0, so this value cannot collide with one.
constexpr int kNoName = -1;

bool folded_before(const std::string& a, const std::string& b) {
    return qx3::compare_names_folded(a.c_str(), b.c_str()) < 0;
}

// Each name's place among the distinct names in folded order (names that fold alike share
// it), kNoName for none: two ranks compare as their names do.
std::vector<int> name_ranks(const std::vector<std::optional<std::string>>& names) {
    std::vector<std::string> distinct;
    for (const std::optional<std::string>& name : names) {
        if (name) {
            distinct.push_back(*name);
        }
    }
    // Names that fold alike all stay in the vector, and lower_bound finds the first of such a run,
    // so they share a rank and later ranks skip numbers. If A and a fold alike, the names b, A, a
    // and none get the ranks 2, 0, 0 and -1.
    std::sort(distinct.begin(), distinct.end(), folded_before);
    std::vector<int> ranks;
    ranks.reserve(names.size());
    for (const std::optional<std::string>& name : names) {
        ranks.push_back(name ? static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(),
                                                                 *name, folded_before) -
                                                distinct.begin())
                             : kNoName);
    }
    return ranks;
}

// Sorts by the name of each use's item, as compare_by_item_name compares: an entry that is no
// Use, or whose item does not load, compares equal to every other. Each item is loaded once
// and the comparisons are of ranks.
template <class Use, class Load> bool sort_by_item_names(Qx_List& list, Load item_of) {
    std::vector<int> ranks;
    try {
        std::vector<std::optional<std::string>> names;
        names.reserve(static_cast<std::size_t>(list.count()));
        for (const Qx_Component* component : list_entries(list)) {
            const Use* use = element_as<Use>(component);
            const auto item = use == nullptr ? nullptr : item_of(*use);
            // Exactly one entry is pushed for each list entry, empty ones included, because the
            // sort below pairs ranks with entries by position alone.
            names.push_back(item ? std::optional<std::string>(item->name()) : std::nullopt);
        }
        ranks = name_ranks(names);
    } catch (const std::bad_alloc&) {
        // Only the ranks were being built, so the list is still in its old order and the caller
        // can sort it by the comparator instead.
        return false;
    }
    std::size_t next = 0;
    // key_of is called once for each entry, in list order.
    return list.sort_by_key([&ranks, &next](const Qx_Component*) { return ranks[next++]; },
                            [](int a, int b) {
                                // A missing name equals rank 0 and rank 2 alike although those two
                                // differ, so this comparison does not suit algorithms such as
                                // std::sort, which need a strict weak ordering.
                                if (a == kNoName || b == kNoName || a == b) {
                                    return 0;
                                }
                                return a < b ? -1 : 1;
                            });
}

} // namespace

void sort_uob_uses_by_name(Qx_List& list) {
    if (!sort_by_item_names<Qx3_Uob_Use>(list, [](const Qx3_Uob_Use& use) { return use.uob(); })) {
        sort_uob_uses(list, compare_uses_by_uob_name);
    }
}

void sort_state_uses_by_name(Qx_List& list) {
    if (!sort_by_item_names<Qx3_State_Use>(list,
                                           [](const Qx3_State_Use& use) { return use.state(); })) {
        sort_state_uses(list, compare_state_uses_by_state_name);
    }
}

std::unique_ptr<Qx_TList<Qx3_Link>> as_link_list(std::unique_ptr<Qx_List> list) {
    return retyped<Qx3_Link>(std::move(list));
}

std::unique_ptr<Qx_TList<Qx3_Linkable>> as_linkable_list(std::unique_ptr<Qx_List> list) {
    return retyped<Qx3_Linkable>(std::move(list));
}

std::unique_ptr<Qx_List> attachable_components(Qx3_Project& project) {
    auto list = std::make_unique<Qx_List>(true);
    take_pool_items(*list, project.uob_pool());
    take_pool_items(*list, project.object_pool());
    take_pool_items(*list, project.state_pool());
    take_diagrams(*list, project.list_all_process_flows());
    // The object pool is listed a second time because its first listing was merged into the
    // result. This one only drives the loop and is released on return.
    const std::unique_ptr<Qx_TList<Qx_Pool_Item>> objects =
        project.object_pool().make_item_list(true, nullptr);
    for (Qx_Pool_Item* item : list_entries(*objects)) {
        if (auto* object = element_as<Qx3_Object>(item)) {
            list->take_all(object->object_uses());
        }
    }
    take_diagrams(*list, project.list_all_ostns());
    return list;
}
