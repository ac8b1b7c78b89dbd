#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Edit_Elab_Dialog_Ids.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx3_Elab;
class Qx3_Fact;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_Project;
class Qx_Component;
class Qx_Constraint;
class Qx_List;
class Qx_Pool;
template <class T> class Qx_TList;

// "Edit Elaboration" (353): the objects, facts and constraints of one elaboration, each list
// with Add, Edit and Remove. Every Add and Remove is written into the model at once and sets
// the caller's change flag to 1 (the dialog never clears it); an item editor that reports a
// change sets it too. "&Done" only closes.
//
// Invariant: line i of a list box shows element i of its list, and object_uses() element i
// is the elaboration's use of objects() element i. The lists hold one reference on each of
// their components until the dialog is destroyed.
class Edit_Elab_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_elab_ids::kResourceId;
    static constexpr int kObjectsId = edit_elab_ids::kObjectsId;
    static constexpr int kAddObjectId = edit_elab_ids::kAddObjectId;
    static constexpr int kEditObjectId = edit_elab_ids::kEditObjectId;
    static constexpr int kRemoveObjectId = edit_elab_ids::kRemoveObjectId;
    static constexpr int kFactsId = edit_elab_ids::kFactsId;
    static constexpr int kAddFactId = edit_elab_ids::kAddFactId;
    static constexpr int kEditFactId = edit_elab_ids::kEditFactId;
    static constexpr int kRemoveFactId = edit_elab_ids::kRemoveFactId;
    static constexpr int kConstraintsId = edit_elab_ids::kConstraintsId;
    static constexpr int kAddConstraintId = edit_elab_ids::kAddConstraintId;
    static constexpr int kEditConstraintId = edit_elab_ids::kEditConstraintId;
    static constexpr int kRemoveConstraintId = edit_elab_ids::kRemoveConstraintId;
    static constexpr int kDoneId = edit_elab_ids::kDoneId;
    static constexpr int kHelpId = edit_elab_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2003;

    // title null or empty: the caption is "Edit Elaboration" alone.
    Edit_Elab_Dialog(Qx3_Elab& elab, std::int32_t* changed, TWindow* parent, const char* title);
    ~Edit_Elab_Dialog() override;

    bool EvInitDialog() override;

    const Qx_TList<Qx3_Object>& objects() const { return *objects_; }
    const Qx_TList<Qx3_Object_Use>& object_uses() const { return *object_uses_; }
    const Qx_TList<Qx3_Fact>& facts() const { return *facts_; }
    const Qx_TList<Qx_Constraint>& constraints() const { return *constraints_; }

private:
    // One of the facts and constraints lists: its list and its controls.
    struct Item_List {
        Qx_List* items;
        int list_id;
        int edit_id;
        int remove_id;
    };

    void fill_objects();
    void fill_items(Qx_List& items, int list_id);
    void update_elab_buttons();
    void add_objects();
    void edit_object();
    void remove_object();
    // Picks pool items of pool into a choice and adds each one not listed yet through link.
    void add_items(const Item_List& list, Qx_Pool& pool, const char* title,
                   void (Edit_Elab_Dialog::*link)(Qx_Component&));
    void edit_item(const Item_List& list);
    void remove_item(const Item_List& list, void (Edit_Elab_Dialog::*unlink)(Qx_Component&));
    void link_fact(Qx_Component& fact);
    void unlink_fact(Qx_Component& fact);
    void link_constraint(Qx_Component& constraint);
    void unlink_constraint(Qx_Component& constraint);
    // The selected line of list box id; -1 after "No item selected." when there is none.
    int selected_line(int list_id);
    void set_changed() { *changed_ = 1; }
    Item_List fact_list() const;
    Item_List constraint_list() const;

    Qx3_Elab& elab_;
    Qx3_Project& project_;
    std::unique_ptr<Qx_TList<Qx3_Object>> objects_;
    std::unique_ptr<Qx_TList<Qx3_Object_Use>> object_uses_;
    std::unique_ptr<Qx_TList<Qx3_Fact>> facts_;
    std::unique_ptr<Qx_TList<Qx_Constraint>> constraints_;
    std::int32_t* changed_;
    std::string caption_;
};
