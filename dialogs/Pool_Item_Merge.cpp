/*
 * Merges several pool items into one target by moving the uses of the others to it and then
 * deleting the others. Both merges run in an all-or-nothing edit scope: uses are detached from
 * their owners and gathered in one list, handed to the target, and only then are the emptied items
 * deleted. For objects a last pass removes repeated uses of the target within an elaboration. Each
 * step's status passes through the scope's outcome, so a refusal undoes the earlier steps.
 */
#include "dialogs/Pool_Item_Merge.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"

#include <set>
#include <utility>

namespace {

// Deletes every item of items but target that is a T; no_error or the first failing status.
template <class T>
Qx_Status delete_others(Qx3_Project& project, const Qx_TList<Qx_Pool_Item>& items,
                        const T& target) {
    // The target is told apart by id, the class by is_element. The loop leaves the items list
    // itself unchanged, so deleting while walking it does not disturb the iterator.
    for (Qx_List_Iterator it(items); !it.at_end(); it.next_item()) {
        Qx_Component* item = it.current_item();
        if (item->id() == target.id() || !is_element<T>(item)) {
            continue;
        }
        const Qx_Status status = project.delete_component(item);
        if (status != Qx_Status::no_error) {
            return status;
        }
    }
    return Qx_Status::no_error;
}

} // namespace

Qx_Status merge_processes(Qx3_Project& project, const Qx_TList<Qx_Pool_Item>& items,
                          Qx3_UOB& target) {
    // The uses move before the others go: a refused delete takes the move back too.
    Qx_Edit_Scope edit(project, Qx_Edit_Scope::Kind::all_or_nothing);
    Qx_List gathered(true);
    for (Qx_List_Iterator it(items); !it.at_end(); it.next_item()) {
        auto* found = element_as<Qx3_UOB>(it.current_item());
        if (found == nullptr || found->id() == target.id()) {
            continue;
        }
        Qx3_UOB& process = *found;
        std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uses = process.uob_uses();
        // The uses must leave the process before take_all empties this list, because the loop
        // reads their ids from it.
        for (Qx_List_Iterator use(*uses); !use.at_end(); use.next_item()) {
            process.remove_use(use.current_item()->id());
        }
        edit.touch(process);
        gathered.take_all(std::move(uses));
    }
    // When the others had no uses, the target stays untouched and only the deletes follow.
    if (gathered.count() > 0) {
        target.take_uses(gathered, project);
        edit.touch(target);
        // Each moved use is touched as well as the target, since it now belongs to a different
        // process.
        for (Qx_List_Iterator use(gathered); !use.at_end(); use.next_item()) {
            edit.touch(use.current_item());
        }
    }
    return edit.outcome(delete_others(project, items, target));
}

Qx_Status merge_objects(Qx3_Project& project, const Qx_TList<Qx_Pool_Item>& items,
                        Qx3_Object& target) {
    // The uses move before the others go: a refused delete takes the move back too.
    Qx_Edit_Scope edit(project, Qx_Edit_Scope::Kind::all_or_nothing);
    Qx_List gathered(true);
    for (Qx_List_Iterator it(items); !it.at_end(); it.next_item()) {
        auto* found = element_as<Qx3_Object>(it.current_item());
        if (found == nullptr || found->id() == target.id()) {
            continue;
        }
        Qx3_Object& object = *found;
        std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = object.object_uses();
        for (Qx_List_Iterator use(*uses); !use.at_end(); use.next_item()) {
            object.object_use_ids().remove_value(use.current_item()->id(), true);
        }
        edit.touch(object);
        gathered.take_all(std::move(uses));
    }
    if (gathered.count() > 0) {
        target.take_uses(gathered);
        edit.touch(target);
        for (Qx_List_Iterator use(gathered); !use.at_end(); use.next_item()) {
            edit.touch(use.current_item());
        }
    }
    // The others are deleted before duplicates are looked for; a refusal here ends the merge, and
    // outcome takes the moved uses back.
    const Qx_Status status = delete_others(project, items, target);
    if (!succeeded(status)) {
        return edit.outcome(status);
    }
    // Moving uses can leave an elaboration with the target twice: if it used both A and B and B is
    // merged into A, both uses now name A and the second must go.
    return edit.outcome(remove_duplicate_object_uses(project, target));
}

// Opens no edit scope of its own, so undoing earlier deletions after a failure is up to the
// caller's scope, as in merge_objects.
Qx_Status remove_duplicate_object_uses(Qx3_Project& project, Qx3_Object& object) {
    std::unique_ptr<Qx_TList<Qx3_Elab>> elaborations = object.elaborations();
    if (elaborations == nullptr) {
        return Qx_Status::no_error;
    }
    std::set<std::uint32_t> seen_elaborations;
    for (Qx_List_Iterator it(*elaborations); !it.at_end(); it.next_item()) {
        auto* elaboration = static_cast<Qx3_Elab*>(it.current_item());
        // insert answers false in second for an id already in the set, so an elaboration listed
        // twice is handled once.
        if (!seen_elaborations.insert(elaboration->id()).second) {
            continue;
        }
        std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = elaboration->object_uses();
        bool first_seen = false;
        for (Qx_List_Iterator use(*uses); !use.at_end(); use.next_item()) {
            auto* object_use = static_cast<Qx3_Object_Use*>(use.current_item());
            if (object_use->object_id() != object.id()) {
                continue;
            }
            // With uses of the object at places 1, 3 and 4, the first is kept and 3 and 4 are
            // deleted.
            if (first_seen) {
                const Qx_Status status = project.delete_component(object_use);
                if (!succeeded(status)) {
                    return status;
                }
            }
            first_seen = true;
        }
    }
    return Qx_Status::no_error;
}
