#pragma once

#include "model/Qx_List.h"

#include <memory>
#include <new>
#include <vector>

class Qx3_Link;
class Qx3_Linkable;
class Qx3_Object;
class Qx3_Project;
class Qx3_State;
class Qx3_UOB;

// Helpers over typed component lists. Every list answered is new, owning and the caller's.

// The pool item of each use of list, in order, each with the new list's reference; a use
// whose item does not load adds nothing. list is not changed.
std::unique_ptr<Qx_TList<Qx3_UOB>> uobs_of_uses(const Qx_List& list);
std::unique_ptr<Qx_TList<Qx3_State>> states_of_uses(const Qx_List& list);
std::unique_ptr<Qx_TList<Qx3_Object>> objects_of_object_uses(const Qx_List& list);

// Every component of project that can carry attachments, in the order attachment lists show
// them: the process, object and object-state pools' items, each pool sorted by name; every
// process flow followed by its linkable elements; the object uses of each object, objects in
// name order; every OSTN followed by its linkable elements.
std::unique_ptr<Qx_List> attachable_components(Qx3_Project& project);

// Sorts list in place by compare while the uses' items stay loaded (so each comparison
// finds them in the project's cache).
void sort_uob_uses(Qx_List& list, Qx_Compare compare);
void sort_state_uses(Qx_List& list, Qx_Compare compare);
// The orders sort_uob_uses(list, compare_uses_by_uob_name) and sort_state_uses(list,
// compare_state_uses_by_state_name) give, with each use's item loaded and named once.
void sort_uob_uses_by_name(Qx_List& list);
void sort_state_uses_by_name(Qx_List& list);

// Reverses list in place; references are neither added nor released. Null, with the list
// unchanged, when the scratch array cannot be had.
template <class T> Qx_TList<T>* reverse(Qx_TList<T>& list) {
    std::vector<Qx_Component*> items;
    try {
        items.reserve(static_cast<std::size_t>(list.count()));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    while (list.count() > 0) {
        items.push_back(list.Qx_List::remove_at(0));
    }
    for (Qx_Component* item : items) {
        list.insert_at(item, 0);
    }
    return &list;
}

// A typed list of the entries of list it accepts, in order, taking over their references;
// list is destroyed and the entries refused are released with it.
std::unique_ptr<Qx_TList<Qx3_Link>> as_link_list(std::unique_ptr<Qx_List> list);
std::unique_ptr<Qx_TList<Qx3_Linkable>> as_linkable_list(std::unique_ptr<Qx_List> list);
