#pragma once

#include "model/Qx_Status.h"

class Qx3_Object;
class Qx3_Project;
class Qx3_UOB;
class Qx_Pool_Item;
class TWindow;
template <class T> class Qx_TList;

// Chooses, among the items a pool dialog's Merge would fold together, the one that stays.
// Whoever opens a merging pool dialog hands it one (the program's runs "Merge Pool Items");
// a dialog given none greys its Merge button.
class Merge_Target_Chooser {
public:
    Merge_Target_Chooser() = default;
    Merge_Target_Chooser(const Merge_Target_Chooser&) = delete;
    Merge_Target_Chooser& operator=(const Merge_Target_Chooser&) = delete;
    virtual ~Merge_Target_Chooser() = default;

    // Answers an entry of items (no reference of its own) or null when the user cancelled.
    virtual Qx_Pool_Item* choose_merge_target(Qx_TList<Qx_Pool_Item>& items, Qx3_Project& project,
                                              TWindow* parent) = 0;
};

// Folds every process of items other than target into target: their uses become the
// target's, numbered on from its use counter and given its IDEF0 reference, and the other
// processes are deleted. Items of other classes are left alone. All or nothing: answers
// no_error, or the first store call refused on the way with the model as it was.
Qx_Status merge_processes(Qx3_Project& project, const Qx_TList<Qx_Pool_Item>& items,
                          Qx3_UOB& target);

// The same for objects; afterwards no elaboration holds the target twice (the first use
// stays), and no elaboration is created on the way.
Qx_Status merge_objects(Qx3_Project& project, const Qx_TList<Qx_Pool_Item>& items,
                        Qx3_Object& target);

// Deletes every use of object in an elaboration after the first use of it there; stops at
// the first use that cannot be deleted and answers why.
Qx_Status remove_duplicate_object_uses(Qx3_Project& project, Qx3_Object& object);
