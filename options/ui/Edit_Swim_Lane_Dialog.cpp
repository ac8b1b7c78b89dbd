/*
 * Edits the horizontal or vertical swim lanes of one process flow, the direction being fixed at
 * construction. The handlers change lanes_, rebuild the list box from it and raise changes_; list
 * line and lane position are the same number, so each change to the lanes needs a refill. CmOk
 * hands lanes_ to the flow only if something changed. A horizontal dialog can also create an
 * object along with a lane, or make a lane from an existing shared resource.
 */
#include "options/ui/Edit_Swim_Lane_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Disp_Swim_Lane_Dialog.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <QWidget>

namespace {

constexpr unsigned kNoItemSelected = 1003;

} // namespace

// The flow is kept by reference and must outlive the dialog. It must also belong to a project,
// since later methods dereference flow_.project() without a test.
Edit_Swim_Lane_Dialog::Edit_Swim_Lane_Dialog(TWindow* parent, Qx3_Process_Flow& flow, bool vertical)
    : TDialog(parent, vertical ? vertical_resource : horizontal_resource), flow_(flow),
      vertical_(vertical) {
    on_command(kEditId, [this] { edit_lane(); });
    on_notify(kListId, LBN_DBLCLK, [this] { edit_lane(); });
    on_command(kMoveUpId, [this] { move_lane(-1); });
    on_command(kMoveDownId, [this] { move_lane(1); });
    on_command(kExpungeId, [this] { expunge_lane(); });
    on_command(kCreateId, [this] { create_lane(); });
    on_command(kRoleCreateId, [this] { create_role_lane(); });
    on_message(WM_ENTER_KEY, [this](WPARAM, LPARAM) { return enter_key(); });
    on_command(res_button::help,
               [this] { show_help_topic(this, vertical_ ? vertical_help_context : kHelpContext); });
}

Edit_Swim_Lane_Dialog::~Edit_Swim_Lane_Dialog() = default;

std::string Edit_Swim_Lane_Dialog::line_text(int position, const std::string& name) {
    // Positions count from 0 but are shown from 1, so position 0 with "Sales" gives "1:  Sales".
    // The number and its blanks count towards the length limit.
    std::string line = std::to_string(position + 1) + ":  " + name;
    if (line.size() > shown_line_limit) {
        line.resize(shown_line_limit);
    }
    return line;
}

bool Edit_Swim_Lane_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    lanes_ = vertical_ ? flow_.vert_swim_lanes() : flow_.swim_lanes();
    // A flow without lanes gives no list; an empty one takes its place so that the other methods
    // can use lanes_ without testing it.
    if (!lanes_) {
        lanes_ = std::make_unique<W_TList<Qx3_Swim_Lane>>(true);
    }
    if (TEdit* name = edit(kNewNameId)) {
        name->LimitText(new_name_limit);
    }
    refill();
    select(0);
    // Only the horizontal form offers roles, which is why create_role_lane can pass a fixed false
    // for the direction.
    if (!vertical_) {
        fill_roles();
    }
    FocusCtl(kNewNameId);
    return result;
}

void Edit_Swim_Lane_Dialog::refill() {
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    for (int i = 0; i < lanes_->count(); ++i) {
        list->AddString(line_text(i, lanes_->item_at(i)->label).c_str());
    }
}

void Edit_Swim_Lane_Dialog::select(int position) {
    if (TListBox* list = list_box(kListId)) {
        list->SetSelIndex(position);
    }
}

int Edit_Swim_Lane_Dialog::selected_position() {
    const TListBox* list = list_box(kListId);
    const int line = list == nullptr ? -1 : list->GetSelIndex();
    // Also rejects a line beyond the lanes, so callers may use any answer of 0 or more as an index
    // into lanes_. On -1 the user has already been told, and they just return.
    if (line < 0 || line >= lanes_->count()) {
        show_info(this, kNoItemSelected);
        return -1;
    }
    return line;
}

// The dialog runs on the lane where it stands; whatever it answers counts as a change.
void Edit_Swim_Lane_Dialog::edit_lane() {
    const int position = selected_position();
    if (position < 0) {
        return;
    }
    run_and_delete_dialog(
        std::make_unique<UI3_Disp_Swim_Lane_Dialog>(*lanes_->item_at(position), this));
    // The label may have changed and refilling drops the selection, so the same line is selected
    // again.
    refill();
    select(position);
    ++changes_;
}

void Edit_Swim_Lane_Dialog::move_lane(int step) {
    const int position = selected_position();
    if (position < 0) {
        return;
    }
    const int target = position + step;
    // The first lane cannot move up nor the last one down; the request is ignored and does not
    // count as a change.
    if (target < 0 || target >= lanes_->count()) {
        return;
    }
    // The target needs no correction after the removal, as the step is one. Moving B down in A, B,
    // C removes index 1, leaving A, C, and inserts at 2, giving A, C, B.
    lanes_->insert_at(lanes_->remove_at(position), target);
    refill();
    select(target);
    ++changes_;
}

void Edit_Swim_Lane_Dialog::expunge_lane() {
    const int position = selected_position();
    if (position < 0) {
        return;
    }
    // remove_at only detaches the lane, so it has to be deleted here.
    delete lanes_->remove_at(position);
    refill();
    select(position - 1);
    ++changes_;
}

void Edit_Swim_Lane_Dialog::create_lane() {
    const std::string name = GetDlgItemText(kNewNameId);
    auto lane = std::make_unique<Qx3_Swim_Lane>(name.c_str(), 1, vertical_);
    apply_default_lane_display(*lane, user_options().diagram_options());
    // The list takes the lane over at this point; until then the unique_ptr frees it if a step
    // fails.
    lanes_->append(lane.release());
    const TButton* add = button(kAddObjectId);
    if (!vertical_ && add != nullptr && add->GetCheck() == BF_CHECKED) {
        // The lane is already in the list, so it stays even when add_object declines to create the
        // object.
        add_object(name);
    }
    refill();
    ++changes_;
    if (TEdit* field = edit(kNewNameId)) {
        // Focus returns to the name with its text selected, so typing replaces it and Enter can
        // create the next lane.
        field->SetFocus();
        field->SelectAll();
        field->ClearModify();
    }
}

void Edit_Swim_Lane_Dialog::add_object(const std::string& name) {
    if (name.empty()) {
        show_info(this, empty_object_name_text);
        return;
    }
    Qx3_Project& project = *flow_.project();
    const auto items = project.object_pool().make_item_list(false, nullptr);
    // Checked before creation, so an existing object of that name is left alone and no second one
    // is made.
    if (list_contains_name(name, *items, true)) {
        show_info(this, object_exists_text);
        return;
    }
    Qx_Ref<Qx3_Object> object = project.create_object(name.c_str());
    if (!object) {
        show_creation_failure(project);
        return;
    }
    // This kind is what fill_roles looks for, so the new object qualifies as a role.
    object->set_kind(shared_resource_kind);
}

void Edit_Swim_Lane_Dialog::create_role_lane() {
    const TComboBox* roles = combo_box(kRoleId);
    const int chosen = roles == nullptr ? -1 : roles->GetSelIndex();
    if (chosen < 0) {
        show_info(this, kNoItemSelected);
        return;
    }
    lanes_->append(new Qx3_Swim_Lane(roles->GetString(chosen).c_str(), 1, false));
    refill();
    ++changes_;
}

void Edit_Swim_Lane_Dialog::fill_roles() {
    TComboBox* roles = combo_box(kRoleId);
    if (roles == nullptr) {
        return;
    }
    roles->ClearList();
    const auto items = flow_.project()->object_pool().make_item_list(false, nullptr);
    for (int i = 0; i < items->count(); ++i) {
        const auto* object = element_as<Qx3_Object>(items->item_at(i));
        // The pool can hold items of other kinds; element_as gives null for what is not an object,
        // so that test must come first.
        if (object != nullptr && object->object_kind() == shared_resource_kind) {
            roles->AddString(std::string(object->name()).c_str());
        }
    }
}

LRESULT Edit_Swim_Lane_Dialog::enter_key() {
    const TEdit* name = edit(kNewNameId);
    // Enter creates a lane only while the new-name field has the focus. The answer 1 reports the
    // key as used, 0 as not used.
    if (name == nullptr || widget() == nullptr || name->widget() == nullptr ||
        widget()->focusWidget() != name->widget()) {
        return 0;
    }
    create_lane();
    return 1;
}

void Edit_Swim_Lane_Dialog::CmOk() {
    if (changes_ == 0) {
        // Closing as cancelled spares the flow a save when nothing was changed.
        CloseWindow(IDCANCEL);
        return;
    }
    Qx3_Project& project = *flow_.project();
    if (vertical_) {
        flow_.save_vert_swim_lanes(project, *lanes_);
    } else {
        flow_.save_swim_lanes(project, *lanes_);
    }
    CloseWindow(IDOK);
}
