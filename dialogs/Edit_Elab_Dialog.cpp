/*
 * Edits the objects, facts and constraints attached to one elaboration. EvInitDialog loads and
 * sorts them into lists that run parallel to the list boxes, and the handlers then use the
 * selected line as the index into those lists. Adding runs a chooser, skips what is already listed
 * and updates the model, the list and the box; removing undoes the same three. Facts and
 * constraints share add_items, edit_item and remove_item, told apart by an Item_List and a link or
 * unlink method. Objects have their own handlers because each comes with a use that must stay at
 * the same index.
 */
#include "dialogs/Edit_Elab_Dialog.h"

#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Element_Editor_Dialog.h"
#include "dialogs/Process_Pool_Dialog.h"
#include "dialogs/Select_Objects_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Compare.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Pool_Item_Dialog.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kNoItemSelected = 1003;
constexpr const char* kCaption = "Edit Elaboration";

// The title Weld gives "Edit Elaboration for: Weld".
std::string caption_for(const char* title) {
    std::string caption = kCaption;
    if (title != nullptr && *title != '\0') {
        caption += " for: ";
        caption += title;
    }
    return caption;
}

} // namespace

// The elaboration must belong to a project, which is dereferenced here, and must outlive the
// dialog. The title is copied into caption_, so the caller's string is needed only during
// construction.
Edit_Elab_Dialog::Edit_Elab_Dialog(Qx3_Elab& elab, std::int32_t* changed, TWindow* parent,
                                   const char* title)
    : TDialog(parent, kResourceId), elab_(elab), project_(*elab.project()),
      objects_(std::make_unique<Qx_TList<Qx3_Object>>(true)),
      object_uses_(std::make_unique<Qx_TList<Qx3_Object_Use>>(true)),
      facts_(std::make_unique<Qx_TList<Qx3_Fact>>(true)),
      constraints_(std::make_unique<Qx_TList<Qx_Constraint>>(true)), changed_(changed),
      caption_(caption_for(title)) {
    // set_changed() writes through this pointer without a test, so the flag must exist and stay
    // valid as long as the dialog does.
    assert(changed_ != nullptr);
    on_command(kAddObjectId, [this] { add_objects(); });
    on_command(kEditObjectId, [this] { edit_object(); });
    on_command(kRemoveObjectId, [this] { remove_object(); });
    on_command(kAddFactId, [this] {
        add_items(fact_list(), project_.fact_pool(), "Facts", &Edit_Elab_Dialog::link_fact);
    });
    on_command(kEditFactId, [this] { edit_item(fact_list()); });
    on_command(kRemoveFactId, [this] { remove_item(fact_list(), &Edit_Elab_Dialog::unlink_fact); });
    on_command(kAddConstraintId, [this] {
        add_items(constraint_list(), project_.constraint_pool(), "Constraints",
                  &Edit_Elab_Dialog::link_constraint);
    });
    on_command(kEditConstraintId, [this] { edit_item(constraint_list()); });
    on_command(kRemoveConstraintId,
               [this] { remove_item(constraint_list(), &Edit_Elab_Dialog::unlink_constraint); });
    // Edit and Remove depend on a selection, so each change of selection sets them again.
    for (const int list : {kObjectsId, kFactsId, kConstraintsId}) {
        on_notify(static_cast<unsigned>(list), LBN_SELCHANGE, [this] { update_elab_buttons(); });
    }
    on_command(kDoneId, [this] { CloseWindow(IDOK); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

// Defined here because the unique_ptr members need the complete Qx_TList type to be destroyed.
Edit_Elab_Dialog::~Edit_Elab_Dialog() = default;

// Built anew for each call and owning nothing. The pointer in it stays good because facts_ keeps
// the same list from the constructor on.
Edit_Elab_Dialog::Item_List Edit_Elab_Dialog::fact_list() const {
    return {facts_.get(), kFactsId, kEditFactId, kRemoveFactId};
}

Edit_Elab_Dialog::Item_List Edit_Elab_Dialog::constraint_list() const {
    return {constraints_.get(), kConstraintsId, kEditConstraintId, kRemoveConstraintId};
}

bool Edit_Elab_Dialog::EvInitDialog() {
    SetCaption(caption_.c_str());
    TDialog::EvInitDialog();
    fill_objects();
    // Sorting comes before filling, so that lines and elements start out in the same order. Later
    // additions use the same comparison to find their place, which works only in a list already
    // sorted by it.
    facts_->take_all(elab_.facts());
    facts_->sort(compare_by_name);
    fill_items(*facts_, kFactsId);
    constraints_->take_all(elab_.constraints());
    constraints_->sort(compare_by_name);
    fill_items(*constraints_, kConstraintsId);
    update_elab_buttons();
    return true;
}

// The objects and their uses are sorted as pairs, so that two objects whose names differ
// only in letter case cannot leave the two lists out of step; a use whose object does not
// load is not listed.
void Edit_Elab_Dialog::fill_objects() {
    std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = elab_.object_uses();
    std::vector<std::pair<Qx_Ref<Qx3_Object>, Qx_Ref<Qx3_Object_Use>>> pairs;
    while (uses->count() > 0) {
        // remove_at hands over the reference the list held; adopt takes it without adding another,
        // so it is released exactly once.
        auto use = Qx_Ref<Qx3_Object_Use>::adopt(uses->remove_at(0));
        Qx_Ref<Qx3_Object> object = use->object();
        if (object) {
            pairs.emplace_back(std::move(object), std::move(use));
        }
    }
    // Names such as "bolt" and "Bolt" compare equal here and keep the order in which the
    // elaboration gave them. The order has to agree with compare_by_name, which add_objects uses
    // to insert into the same list.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return qx3::compare_names_folded(a.first->name().c_str(), b.first->name().c_str()) < 0;
    });
    // Both halves of a pair are appended in the same pass, which gives an object and its use the
    // same index.
    for (auto& [object, use] : pairs) {
        objects_->append(std::move(object));
        object_uses_->append(std::move(use));
    }
    fill_items(*objects_, kObjectsId);
}

void Edit_Elab_Dialog::fill_items(Qx_List& items, int list_id) {
    TListBox* box = list_box(list_id);
    // Emptying the box first makes a repeated call replace the lines. Lines are added in list
    // order, and the box must keep that order for a line number to serve as an index.
    box->ClearList();
    for (int i = 0; i < items.count(); ++i) {
        box->AddString(format_pool_item_label(*items.item_at(i)).c_str());
    }
}

// The selection handler covers the user's clicks; initialising, adding and removing call this
// themselves, after they have changed the lines. A list with no selected line has both its buttons
// disabled.
void Edit_Elab_Dialog::update_elab_buttons() {
    const std::pair<int, std::pair<int, int>> lists[] = {
        {kObjectsId, {kEditObjectId, kRemoveObjectId}},
        {kFactsId, {kEditFactId, kRemoveFactId}},
        {kConstraintsId, {kEditConstraintId, kRemoveConstraintId}},
    };
    for (const auto& [list_id, buttons] : lists) {
        const TListBox* box = list_box(list_id);
        const bool enable = box->GetCount() > 0 && box->GetSelIndex() >= 0;
        EnableCtl(buttons.first, enable);
        EnableCtl(buttons.second, enable);
    }
}

// The message is shown here, so a caller that gets a negative line only has to return.
int Edit_Elab_Dialog::selected_line(int list_id) {
    const int line = list_box(list_id)->GetSelIndex();
    if (line < 0) {
        show_info(this, kNoItemSelected);
    }
    return line;
}

void Edit_Elab_Dialog::add_objects() {
    Qx_TList<Qx_Pool_Item> choice(true);
    if (run_and_delete_dialog(std::make_unique<Select_Objects_Dialog>(choice, project_, this)) !=
        IDOK) {
        return;
    }
    while (choice.count() > 0) {
        auto item = Qx_Ref<Qx_Component>::adopt(choice.remove_at(0));
        auto* object = element_as<Qx3_Object>(item.get());
        // An item that is not an object, or whose id is already listed, is dropped, and its
        // reference goes with item at the end of the pass. One elaboration therefore lists an
        // object once, however often it is picked.
        if (object == nullptr || objects_->index_of_id(object->id()) >= 0) {
            continue;
        }
        set_changed();
        // The returned id names the use that ties the object to this elaboration; 0 means that
        // there is none to load.
        const std::uint32_t use_id = elab_.add_object(*object);
        Qx_Ref<Qx3_Object_Use> use = use_id != 0 ? project_.load_object_use(use_id) : nullptr;
        if (!use) {
            continue; // without its use the object cannot be listed in step
        }
        const std::string label = format_pool_item_label(*object);
        // The object's place decides the place of the other two. Adding Gear to Bolt and Nut gives
        // at 1, so its use and its line also go in at 1 and Nut moves to 2 in all three. The label
        // is made beforehand, while item still holds the object.
        const int at = objects_->insert_sorted(std::move(item), compare_by_name);
        object_uses_->insert_at(std::move(use), at);
        list_box(kObjectsId)->InsertString(label.c_str(), at);
    }
    update_elab_buttons();
}

void Edit_Elab_Dialog::edit_object() {
    const int line = selected_line(kObjectsId);
    if (line < 0) {
        return;
    }
    // The editor gets the use, not the object, because the use belongs to this elaboration. A
    // result other than 0 reports a change.
    if (edit_object_use(*object_uses_->item_at(line), this) != 0) {
        set_changed();
    }
    const Qx3_Object& object = *objects_->item_at(line);
    // The line is rewritten even when nothing changed, and at its old position, so the object and
    // its use keep their index. A kind without a text leaves the brackets empty, as in " Gear []".
    std::string text = " " + object.name_text() + " [";
    const char* kind = object_kind_text(object.object_kind());
    text += kind != nullptr ? kind : "";
    text += "]";
    TListBox* box = list_box(kObjectsId);
    box->DeleteString(line);
    box->InsertString(text.c_str(), line);
    // The deleted line carried the selection, so its replacement is selected again.
    box->SetSelIndex(line);
    box->SetFocus();
}

void Edit_Elab_Dialog::remove_object() {
    const int line = selected_line(kObjectsId);
    if (line < 0) {
        return;
    }
    // The model first: when the store refuses the delete of a use, the elaboration is as it
    // was and so is the list.
    Qx_Status status = Qx_Status::no_error;
    {
        // The outcome is read while the scope still exists, and the block ends the scope before
        // either the error is shown or the lists are touched.
        Qx_Edit_Scope edit(project_, Qx_Edit_Scope::Kind::all_or_nothing);
        elab_.remove_object(*objects_->item_at(line));
        status = edit.refusal();
    }
    if (!succeeded(status)) {
        show_error_code(status_code(status));
        return;
    }
    // Object and use leave their lists at the same index, which keeps the remaining pairs matched.
    // The two references last until the line has gone from the box.
    auto object = Qx_Ref<Qx3_Object>::adopt(objects_->remove_at(line));
    auto use = Qx_Ref<Qx3_Object_Use>::adopt(object_uses_->remove_at(line));
    set_changed();
    delete_list_line(*list_box(kObjectsId), line);
    object.reset();
    use.reset();
    update_elab_buttons();
    list_box(kObjectsId)->SetFocus();
}

// The pool, title and link method are what differ between facts and constraints. As with objects,
// one choice may hold several items, and each gets its own sorted place.
void Edit_Elab_Dialog::add_items(const Item_List& list, Qx_Pool& pool, const char* title,
                                 void (Edit_Elab_Dialog::*link)(Qx_Component&)) {
    Qx_TList<Qx_Pool_Item> choice(true);
    if (run_and_delete_dialog(
            std::make_unique<Select_Pool_Item_Dialog>(choice, pool, this, title)) != IDOK) {
        return;
    }
    while (choice.count() > 0) {
        auto item = Qx_Ref<Qx_Pool_Item>::adopt(choice.remove_at(0));
        // accepts() keeps items of another class out of a typed list that is seen here only as a
        // Qx_List; the id test skips those already listed.
        if (!list.items->accepts(item.get()) || list.items->index_of_id(item->id()) >= 0) {
            continue;
        }
        set_changed();
        const std::string label = format_pool_item_label(*item);
        // item gives its reference to the list in the next step, so the link call goes through
        // this C++ reference, which stays valid because the list now holds the component.
        Qx_Component& component = *item;
        const int at = list.items->insert_sorted(std::move(item), compare_by_name);
        (this->*link)(component);
        list_box(list.list_id)->InsertString(label.c_str(), at);
    }
    update_elab_buttons();
}

void Edit_Elab_Dialog::edit_item(const Item_List& list) {
    const int line = selected_line(list.list_id);
    if (line < 0) {
        return;
    }
    Qx_Component& item = *list.items->item_at(line);
    // The facts list holds facts and the constraints list constraints: each gets its editor.
    const int result = edit_component_by_class(item, this);
    if (result != 0) {
        set_changed();
    }
    // Done whatever the result was, so the line shows the item as it now is, still at the same
    // index.
    listbox_replace_item(*this, list.list_id, line, item);
    list_box(list.list_id)->SetFocus();
}

void Edit_Elab_Dialog::remove_item(const Item_List& list,
                                   void (Edit_Elab_Dialog::*unlink)(Qx_Component&)) {
    const int line = selected_line(list.list_id);
    if (line < 0) {
        return;
    }
    // The list gives up its reference here, and item keeps the component alive for the unlink call
    // that follows.
    auto item = Qx_Ref<Qx_Component>::adopt(list.items->remove_at(line));
    set_changed();
    (this->*unlink)(*item);
    delete_list_line(*list_box(list.list_id), line);
    item.reset();
    update_elab_buttons();
    list_box(list.list_id)->SetFocus();
}

// add_items and remove_item pass the common base type, so the link and unlink methods narrow it
// first; a component of another class is left alone.
void Edit_Elab_Dialog::link_fact(Qx_Component& fact) {
    if (auto* as_fact = element_as<Qx3_Fact>(&fact)) {
        elab_.add_fact(*as_fact);
    }
}

void Edit_Elab_Dialog::unlink_fact(Qx_Component& fact) {
    if (auto* as_fact = element_as<Qx3_Fact>(&fact)) {
        elab_.remove_fact(*as_fact);
    }
}

// Constraints go through the elaboration's general attach and detach, where facts have calls of
// their own. The wrappers give both the one signature that add_items and remove_item expect.
void Edit_Elab_Dialog::link_constraint(Qx_Component& constraint) {
    if (auto* as_constraint = element_as<Qx_Constraint>(&constraint)) {
        elab_.attach(as_constraint);
    }
}

void Edit_Elab_Dialog::unlink_constraint(Qx_Component& constraint) {
    if (auto* as_constraint = element_as<Qx_Constraint>(&constraint)) {
        elab_.detach(as_constraint);
    }
}
