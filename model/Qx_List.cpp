/*
 * Keeps components in an ordered node list, and in an owning list also a reference to each entry.
 * Inserts refuse null and whatever accepts turns down. owns_items_, set at construction, decides
 * whether clear and the destructor give references back or only drop the nodes. The free functions
 * after the class search a list by text and turn property uses into their properties.
 */
#include "model/Qx_List.h"

#include "model/Qx_Info_Component.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "model/Qx_Text_Utils.h"

#include <cassert>
#include <new>
#include <string>
#include <vector>

namespace {

// Takes over the reference behind the raw pointer and drops it at once.
void release(Qx_Component* component) {
    Qx_Ref<Qx_Component>::adopt(component).reset();
}

bool same_text(std::string_view a, std::string_view b, bool exact_case) {
    return exact_case ? a == b : compare_text_nocase(a, b) == 0;
}

} // namespace

Qx_List::Qx_List(bool owns_items) : owns_items_(owns_items) {}

Qx_List::~Qx_List() {
    clear();
}

bool Qx_List::accepts(const Qx_Component* /*component*/) const {
    return true;
}

Qx_Component* Qx_List::item_at(int index) const {
    return nodes_.item_at(index);
}

Qx_Component* Qx_List::find_by_id(std::uint32_t id) const {
    return nodes_.find_first_if([id](const Qx_Component* c) { return c->id() == id; });
}

int Qx_List::index_of_id(std::uint32_t id) const {
    int index = 0;
    for (W_TNode<Qx_Component>* node = nodes_.head(); node != nullptr; node = node->next) {
        if (node->item->id() == id) {
            return index;
        }
        ++index;
    }
    return -1;
}

// In an owning list the raw pointer brings its reference along, which then belongs to the list. A
// refused component stays the caller's, and nothing tells the caller so.
void Qx_List::insert_at(Qx_Component* component, int index) {
    if (component == nullptr || !accepts(component)) {
        return;
    }
    nodes_.insert_at(component, index);
}

void Qx_List::append(Qx_Component* component) {
    insert_at(component, count());
}

void Qx_List::insert_at(Qx_Ref<Qx_Component>&& component, int index) {
    assert(owns_items_);
    if (component && accepts(component.get())) {
        nodes_.insert_at(component.take(), index);
    }
}

void Qx_List::append(Qx_Ref<Qx_Component>&& component) {
    insert_at(std::move(component), count());
}

// Walks past entries for which compare gives exactly -1 and inserts before the first other one, so
// a new entry goes ahead of its equals: with an ascending compare, 20 put into 10, 20, 30 gets
// position 1. Answers -1 for a null or refused component.
int Qx_List::insert_sorted(Qx_Component* component, Qx_Compare compare) {
    if (component == nullptr || !accepts(component)) {
        return -1;
    }
    int position = 0;
    for (W_TNode<Qx_Component>* node = nodes_.head(); node != nullptr; node = node->next) {
        int result = 0;
        compare(result, node->item, component);
        if (result != -1) {
            break;
        }
        ++position;
    }
    nodes_.insert_at(component, position);
    return position;
}

int Qx_List::insert_sorted(Qx_Ref<Qx_Component>&& component, Qx_Compare compare) {
    assert(owns_items_);
    const int position = insert_sorted(component.get(), compare);
    // The list holds the pointer by now; without take the caller's Qx_Ref would drop the same
    // reference. After a refusal the reference stays with the caller.
    if (position >= 0) {
        (void)component.take();
    }
    return position;
}

// Releases nothing: from an owning list the reference passes to the caller with the pointer.
Qx_Component* Qx_List::remove_at(int index) {
    return nodes_.remove_at(index);
}

Qx_Component* Qx_List::remove_by_id(std::uint32_t id) {
    return nodes_.remove_first_if([id](const Qx_Component* c) { return c->id() == id; });
}

void Qx_List::clear() {
    if (!owns_items_ || count() == 0) {
        nodes_.clear();
        return;
    }
    // Each entry leaves the list before its release. The loop ends at a null, which the inserts
    // keep out.
    while (Qx_Component* component = nodes_.remove_at(0)) {
        release(component);
    }
}

void Qx_List::reserve(int count) {
    nodes_.reserve_nodes(count);
}

void Qx_List::sort(Qx_Compare compare) {
    nodes_.sort(compare);
}

// The same sort runs on positions whose comparisons answer what the names' would, so equal
// names keep exactly the order they get from sort(&compare_component_names). Each name is
// folded once, so that a comparison is one of bytes: the folded names compare as
// compare_text_nocase compares the names (A-Z folded, bytes unsigned, the shorter first).
void Qx_List::sort_by_name() {
    const bool sorted = sort_by_key(
        [](const Qx_Component* component) {
            std::string name = component->name_text();
            lower_case_string(name);
            return name;
        },
        [](const std::string& a, const std::string& b) {
            const int difference = a.compare(b);
            return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
        });
    if (!sorted) {
        sort(&compare_component_names);
    }
}

void Qx_List::take_all(Qx_List& source) {
    // Usually this list takes every entry: the nodes then change lists as they are.
    bool all_accepted = true;
    // Only looks, so that a refusal halfway leaves source whole for the loop below.
    for (W_TNode<Qx_Component>* node = source.nodes_.head(); node != nullptr && all_accepted;
         node = node->next) {
        all_accepted = accepts(node->item);
    }
    if (all_accepted) {
        nodes_.take_all(source.nodes_);
        return;
    }
    // Taking from the front keeps the order: of A, B, C with B refused, A and C are appended and B
    // is released if source owned it. source ends empty.
    while (Qx_Component* component = source.nodes_.remove_at(0)) {
        if (accepts(component)) {
            nodes_.append(component);
        } else if (source.owns_items_) {
            release(component);
        }
    }
}

void Qx_List::take_all(std::unique_ptr<Qx_List> source) {
    if (source != nullptr) {
        take_all(*source);
    }
}

void Qx_List::retain_if(Qx_Predicate predicate, const void* argument) {
    nodes_.remove_all_if(
        [&](const Qx_Component* component) {
            return component != nullptr && !predicate(component, argument);
        },
        [](Qx_Component* component) { release(component); });
}

// The copy owns its entries whatever this list does: each is loaded again by id from its own
// project, and one that does not load is left out, so the copy can be shorter.
std::unique_ptr<Qx_List> Qx_List::copy_with_references() const {
    auto copy = std::make_unique<Qx_List>(true);
    for (W_TNode<Qx_Component>* node = nodes_.head(); node != nullptr; node = node->next) {
        Qx_Ref<Qx_Component> again = node->item->project()->load_component(node->item->id());
        if (again) {
            copy->append(std::move(again));
        }
    }
    return copy;
}

// Starts again from the head, so the cost grows with index. Past the end it stops: seek(5) on
// three entries takes and counts 3 steps.
void Qx_List_Iterator::seek(int index) {
    cursor_ = W_TList_Iterator<Qx_Component>(list_->nodes());
    int i = 0;
    for (; i < index && !cursor_.at_end(); ++i) {
        cursor_.next_item();
    }
    W_TList_Steps::add(i);
}

bool list_contains_name(std::string_view name, const Qx_List& list, bool exact_case) {
    return list.nodes().find_first_if([&](const Qx_Component* c) {
        // The class test guards the cast; entries of other classes never match.
        return c->is_a(Qx_Named_Component::type_name) &&
               same_text(static_cast<const Qx_Named_Component*>(c)->name(), name, exact_case);
    }) != nullptr;
}

bool list_contains_text(std::string_view text, const Qx_List& list, bool exact_case) {
    return list.nodes().find_first_if([&](const Qx_Component* c) {
        return same_text(c->name_text(), text, exact_case);
    }) != nullptr;
}

// Two uses of one property give it twice, and a use without a property adds nothing.
std::unique_ptr<Qx_TList<Qx_Property>> properties_of_uses(const Qx_TList<Qx_Property_Use>& uses) {
    auto properties = std::make_unique<Qx_TList<Qx_Property>>(true);
    Qx_List_Iterator walk(uses);
    while (!walk.at_end()) {
        auto* use = static_cast<Qx_Property_Use*>(walk.next_item());
        Qx_Ref<Qx_Property> property = use->property();
        if (property) {
            properties->append(std::move(property));
        }
    }
    return properties;
}
