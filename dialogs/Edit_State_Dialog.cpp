/*
 * Runs the editor of one object state and a second dialog for the constraints attached to it. The
 * first only wires buttons: each command opens a further editor on the state, except attachments,
 * which go to the state's use when there is one. The second keeps three lists parallel to three
 * list boxes, filled from the state when the dialog opens. An add or remove then changes the list,
 * the state and the box together, so that a line number taken from a box can index its list
 * directly.
 */
#include "dialogs/Edit_State_Dialog.h"

#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "shell/Edit_Info_List_Dialog.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Pool_Item_Dialog.h"

#include <cstddef>

namespace {

constexpr unsigned kNoItemSelected = 1003;

// Turns a kind into the index shared by lists_ and kControls. The enumerators count from 0 in the
// order entry, state, exit, so Kind::exit gives 2 and with it list box 371 and buttons 365, 362
// and 368. Reordering the enum without the table would cross the controls.
std::size_t slot(Edit_State_Constraints_Dialog::Kind kind) {
    return static_cast<std::size_t>(kind);
}

constexpr Edit_State_Constraints_Dialog::Kind kKinds[] = {
    Edit_State_Constraints_Dialog::Kind::entry,
    Edit_State_Constraints_Dialog::Kind::state,
    Edit_State_Constraints_Dialog::Kind::exit,
};

} // namespace

// The handlers read state_ and state_use_ when a button is pressed, so both objects must outlive
// the dialog.
Edit_State_Dialog::Edit_State_Dialog(Qx3_State& state, TWindow* parent, Qx3_State_Use* use,
                                     int resource_id)
    : Element_Editor_Dialog(state, parent, resource_id, kHelpContext), state_(state),
      state_use_(use) {
    on_command(kDescriptionId, [this] { edit_element_description(state_, this); });
    on_command(kNotesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(state_, this));
    });
    on_command(kSourcesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Sources_Dialog>(state_, this));
    });
    on_command(kAttachmentId, [this] {
        Qx_Component* owner =
            state_use_ != nullptr ? static_cast<Qx_Component*>(state_use_) : &state_;
        edit_element_attachments(owner, this);
    });
    on_command(kConstraintsId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_State_Constraints_Dialog>(state_, this));
    });
}

// The state must belong to a project, because project() is dereferenced here and add_to needs the
// project's constraint pool.
Edit_State_Constraints_Dialog::Edit_State_Constraints_Dialog(Qx3_State& state, TWindow* parent,
                                                             int resource_id)
    : TDialog(parent, resource_id), state_(state), project_(*state.project()) {
    // Each handler captures its own copy of kind, so three methods serve nine buttons. The lists
    // exist from here on, which lets constraints() return an empty list even before EvInitDialog.
    for (const Kind kind : kKinds) {
        lists_[slot(kind)] = std::make_unique<Qx_TList<Qx_Constraint>>(true);
        const Controls& c = kControls[slot(kind)];
        on_command(static_cast<unsigned>(c.add_id), [this, kind] { add_to(kind); });
        on_command(static_cast<unsigned>(c.edit_id), [this, kind] { edit_in(kind); });
        on_command(static_cast<unsigned>(c.remove_id), [this, kind] { remove_from(kind); });
        on_notify(static_cast<unsigned>(c.list_id), LBN_SELCHANGE,
                  [this] { update_constraint_buttons(); });
    }
    on_command(kDoneId, [this] { CloseWindow(IDOK); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

// Defaulted here because the header only forward-declares Qx_TList, and unique_ptr needs the
// complete type to delete the lists.
Edit_State_Constraints_Dialog::~Edit_State_Constraints_Dialog() = default;

const Qx_TList<Qx_Constraint>& Edit_State_Constraints_Dialog::constraints(Kind kind) const {
    return *lists_[slot(kind)];
}

bool Edit_State_Constraints_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    for (const Kind kind : kKinds) {
        Qx_TList<Qx_Constraint>& list = *lists_[slot(kind)];
        switch (kind) {
        case Kind::entry:
            list.take_all(state_.entry_constraints());
            break;
        case Kind::state:
            list.take_all(state_.state_constraints());
            break;
        case Kind::exit:
            list.take_all(state_.exit_constraints());
            break;
        }
        // Sorted before the box is filled, so that both start in the same order; add_to inserts
        // with the same comparison.
        list.sort(compare_by_name);
        TListBox* box = list_box(kControls[slot(kind)].list_id);
        for (int i = 0; i < list.count(); ++i) {
            box->AddString(format_pool_item_label(*list.item_at(i)).c_str());
        }
    }
    update_constraint_buttons();
    return true;
}

// Enables a kind's Edit and Remove only while its list has an element and its box a selection. It
// must run again whenever either can have changed.
void Edit_State_Constraints_Dialog::update_constraint_buttons() {
    for (const Kind kind : kKinds) {
        const Controls& c = kControls[slot(kind)];
        const TListBox* box = list_box(c.list_id);
        const bool enable = lists_[slot(kind)]->count() > 0 && box->GetSelIndex() >= 0;
        EnableCtl(c.edit_id, enable);
        EnableCtl(c.remove_id, enable);
    }
}

// Shows the message itself, so edit_in and remove_from simply return on a negative line.
int Edit_State_Constraints_Dialog::selected_line(Kind kind) {
    const int line = list_box(kControls[slot(kind)].list_id)->GetSelIndex();
    if (line < 0) {
        show_info(this, kNoItemSelected);
    }
    return line;
}

// Moves the items picked in the selection dialog one by one into the kind's list, the state and
// the box. Any result but IDOK leaves all three untouched.
void Edit_State_Constraints_Dialog::add_to(Kind kind) {
    Qx_TList<Qx_Pool_Item> choice(true);
    if (run_and_delete_dialog(std::make_unique<Select_Pool_Item_Dialog>(
            choice, project_.constraint_pool(), this, "Constraints")) != IDOK) {
        return;
    }
    Qx_TList<Qx_Constraint>& list = *lists_[slot(kind)];
    TListBox* box = list_box(kControls[slot(kind)].list_id);
    while (choice.count() > 0) {
        // Takes over the reference the choice list gives up, so a skipped item is released at the
        // continue.
        auto item = Qx_Ref<Qx_Component>::adopt(choice.remove_at(0));
        auto* constraint = element_as<Qx_Constraint>(item.get());
        // Skips what is not a constraint and what this list already has, compared by id. Other
        // kinds are not consulted: one constraint may stand in both the entry and the exit list.
        if (constraint == nullptr || list.index_of_id(constraint->id()) >= 0) {
            continue;
        }
        const std::string label = format_pool_item_label(*constraint);
        const int at = list.insert_sorted(std::move(item), compare_by_name);
        switch (kind) {
        case Kind::entry:
            state_.add_entry_constraint(*constraint);
            break;
        case Kind::state:
            state_.add_state_constraint(*constraint);
            break;
        case Kind::exit:
            state_.add_exit_constraint(*constraint);
            break;
        }
        box->InsertString(label.c_str(), at);
    }
    update_constraint_buttons();
}

void Edit_State_Constraints_Dialog::edit_in(Kind kind) {
    const int line = selected_line(kind);
    if (line < 0) {
        return;
    }
    Qx_Constraint& constraint = *lists_[slot(kind)]->item_at(line);
    edit_constraint(constraint, this);
    const int list_id = kControls[slot(kind)].list_id;
    // The constraint was edited in place and stays in the list, so only its line is renewed, as
    // the label may have changed.
    listbox_replace_item(*this, list_id, line, constraint);
    list_box(list_id)->SetFocus();
}

void Edit_State_Constraints_Dialog::remove_from(Kind kind) {
    const int line = selected_line(kind);
    if (line < 0) {
        return;
    }
    // The reference leaves the list for this variable, which keeps the object alive through the
    // state's remove call even if the state drops its own reference.
    auto constraint = Qx_Ref<Qx_Constraint>::adopt(lists_[slot(kind)]->remove_at(line));
    switch (kind) {
    case Kind::entry:
        state_.remove_entry_constraint(*constraint);
        break;
    case Kind::state:
        state_.remove_state_constraint(*constraint);
        break;
    case Kind::exit:
        state_.remove_exit_constraint(*constraint);
        break;
    }
    const int list_id = kControls[slot(kind)].list_id;
    delete_list_line(*list_box(list_id), line);
    constraint.reset();
    update_constraint_buttons();
    list_box(list_id)->SetFocus();
}
