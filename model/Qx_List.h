#pragma once

#include "model/Qx_Component.h"
#include "model/Qx_Ref.h"
#include "model/W_TList.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

class Qx_Property;
class Qx_Property_Use;
template <class T> class Qx_TList;

// A comparator writes -1, 0 or 1 into result as a orders before, with or after b.
using Qx_Compare = void (*)(int& result, const Qx_Component* a, const Qx_Component* b);
// A filter for retain_if: true keeps the component.
using Qx_Predicate = bool (*)(const Qx_Component* component, const void* argument);

// A singly linked list of components. An owning list holds one reference on each entry and
// gives it back through the component's project when the entry goes with the list (clear or
// destruction); remove_at and remove_by_id hand the list's reference to the caller instead.
// A list never holds a null component; the same component may appear twice.
class Qx_List {
public:
    explicit Qx_List(bool owns_items);
    Qx_List(const Qx_List&) = delete;
    Qx_List& operator=(const Qx_List&) = delete;
    virtual ~Qx_List();

    virtual bool accepts(const Qx_Component* component) const;

    int count() const { return nodes_.count(); }
    bool owns_items() const { return owns_items_; }

    Qx_Component* item_at(int index) const;
    Qx_Component* find_by_id(std::uint32_t id) const;
    int index_of_id(std::uint32_t id) const;

    // Puts the component at position min(index, count); nothing for a refused component.
    void insert_at(Qx_Component* component, int index);
    void append(Qx_Component* component);
    // An owning list's: the entry takes over the handle's reference, which is released
    // instead when the list refuses the component.
    void append(Qx_Ref<Qx_Component>&& component);
    void insert_at(Qx_Ref<Qx_Component>&& component, int index);
    // Puts the component before the first entry that does not compare -1 against it; its
    // position, or -1 when refused.
    int insert_sorted(Qx_Component* component, Qx_Compare compare);
    // An owning list's, taking over the handle's reference as append does.
    int insert_sorted(Qx_Ref<Qx_Component>&& component, Qx_Compare compare);
    Qx_Component* remove_at(int index);
    Qx_Component* remove_by_id(std::uint32_t id);
    void clear();
    // Makes the nodes for the next count entries in one allocation, for a list about to get
    // that many (a list that loads the components of an id array); entries that leave the
    // list give their nodes back for the next ones. Nothing changes when the room cannot be
    // had or the list reserved room before: entries then get nodes of their own.
    void reserve(int count);
    // The system's one sort (qx_quicksort): not stable, but ranges of up to 15 entries that
    // compare 0 keep their order.
    void sort(Qx_Compare compare);
    // The order sort(&compare_component_names) gives, with each entry's name read once
    // instead of at every comparison (a process use's name is its process's).
    void sort_by_name();
    // The order sort(compare) gives for a compare that answers compare_keys(key_of(a),
    // key_of(b)), with each entry's key made once (key_of is called for each entry in list
    // order before any comparison): a sort whose comparisons load components is spared loading
    // them again at every comparison. Keys must not change during the sort. When
    // the scratch arrays cannot be had the list is left as it is and false answered.
    template <class Key_Of, class Compare_Keys>
    bool sort_by_key(Key_Of key_of, Compare_Keys compare_keys);
    // Moves every entry of source, in order, to the end of this list; an entry this list
    // refuses leaves source all the same (and is released when source owned it).
    void take_all(Qx_List& source);
    // The same, then source is destroyed.
    void take_all(std::unique_ptr<Qx_List> source);
    // Drops (and releases, owning or not) every component the predicate does not keep.
    void retain_if(Qx_Predicate predicate, const void* argument);
    // A new owning list of the same components, each loaded again by id.
    std::unique_ptr<Qx_List> copy_with_references() const;

    const W_TList<Qx_Component>& nodes() const { return nodes_; }

private:
    W_TList<Qx_Component> nodes_{false};
    bool owns_items_;
};

// A list that admits only components that are a T (by class name), subclasses included.
template <class T> class Qx_TList : public Qx_List {
public:
    explicit Qx_TList(bool owns_items) : Qx_List(owns_items) {}

    bool accepts(const Qx_Component* component) const override;

    T* item_at(int index) const { return static_cast<T*>(Qx_List::item_at(index)); }
    T* find_by_id(std::uint32_t id) const { return static_cast<T*>(Qx_List::find_by_id(id)); }
    T* remove_at(int index) { return static_cast<T*>(Qx_List::remove_at(index)); }
    T* remove_by_id(std::uint32_t id) { return static_cast<T*>(Qx_List::remove_by_id(id)); }
};

// The entries of a list in order, each as a T*, one node step apiece:
// `for (T* use : list_entries(*uses))`. The list must not change during the walk.
template <class T> using Qx_List_Entries = W_TList_Items<Qx_Component, T>;

template <class T> Qx_List_Entries<T> list_entries(const Qx_TList<T>& list) {
    return Qx_List_Entries<T>(list.nodes());
}
inline Qx_List_Entries<Qx_Component> list_entries(const Qx_List& list) {
    return Qx_List_Entries<Qx_Component>(list.nodes());
}

class Qx_List_Iterator {
public:
    explicit Qx_List_Iterator(const Qx_List& list) : list_(&list), cursor_(list.nodes()) {}

    Qx_Component* current_item() const { return cursor_.current_item(); }
    Qx_Component* next_item() { return cursor_.next_item(); }
    bool at_end() const { return cursor_.at_end(); }
    // At position index from the head; at the end when the list is shorter.
    void seek(int index);

private:
    const Qx_List* list_;
    W_TList_Iterator<Qx_Component> cursor_;
};

// An entry of Qx_Pool::make_name_xref_list: the item's name cut to 50 characters and its id.
struct Qx_Name_XRef {
    static constexpr std::size_t name_width = 51;
    char name[name_width] = {};
    std::uint32_t id = 0;
};

// True when a named component of list has exactly that name (letter case ignored unless
// exact_case).
bool list_contains_name(std::string_view name, const Qx_List& list, bool exact_case);
// The same against every component's name text.
bool list_contains_text(std::string_view text, const Qx_List& list, bool exact_case);
// A new owning list of the property of each use that has one, in order.
std::unique_ptr<Qx_TList<Qx_Property>> properties_of_uses(const Qx_TList<Qx_Property_Use>& uses);

template <class Key_Of, class Compare_Keys>
bool Qx_List::sort_by_key(Key_Of key_of, Compare_Keys compare_keys) {
    const int n = count();
    if (n < 2) {
        return true;
    }
    using Key = std::decay_t<decltype(key_of(static_cast<Qx_Component*>(nullptr)))>;
    std::vector<Key> keys;
    std::vector<Qx_Component*> items;
    std::vector<int> order;
    try {
        keys.reserve(static_cast<std::size_t>(n));
        items.reserve(static_cast<std::size_t>(n));
        order.reserve(static_cast<std::size_t>(n));
        for (W_TNode<Qx_Component>* node = nodes_.head(); node != nullptr; node = node->next) {
            keys.push_back(key_of(node->item));
            items.push_back(node->item);
            order.push_back(static_cast<int>(order.size()));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    qx_quicksort(order.data(), n, [&keys, &compare_keys](int& result, int a, int b) {
        result = compare_keys(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
    });
    auto position = order.begin();
    for (W_TNode<Qx_Component>* node = nodes_.head(); node != nullptr; node = node->next) {
        node->item = items[static_cast<std::size_t>(*position++)];
    }
    return true;
}

template <class T> bool Qx_TList<T>::accepts(const Qx_Component* component) const {
    return component != nullptr && component->is_a(T::type_name);
}
