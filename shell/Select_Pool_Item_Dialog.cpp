/*
 * Lets the user choose pool items in a list box and add new ones by name. EvInitDialog takes the
 * pool's items into all_items_, build_item_list loads them into shown_items_, sorted if wanted,
 * and fill_lines puts those in the box. CmOk finds the chosen items by row index, so box and
 * shown_items_ must stay in the same order through each rebuild and insertion. The alphabetize
 * choice is written straight into the user options and so outlasts the dialog, even a cancelled
 * one.
 */
#include "shell/Select_Pool_Item_Dialog.h"

#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Pool_Options.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <QLineEdit>

namespace {

constexpr unsigned kEmptyName = 1007;
constexpr unsigned kNameTaken = 1116;
constexpr unsigned kCreateShownName = 1115;

} // namespace

Select_Pool_Item_Dialog::Select_Pool_Item_Dialog(Qx_List& result, Qx_Pool& pool, TWindow* parent,
                                                 const char* title, int resource_id)
    : TDialog(parent, resource_id), pool_(pool), project_(*pool.project()),
      options_(user_options().pool_options()),
      shown_items_(std::make_unique<Qx_TList<Qx_Pool_Item>>(true)),
      all_items_(std::make_unique<Qx_TList<Qx_Pool_Item>>(true)), result_(result),
      title_(title == nullptr ? "" : std::string(title).substr(0, kTitleLimit)) {
    on_command(kCreateNewId, [this] { add_new_item(); });
    on_command(kAlphabetizeId, [this] { CmAlphabetize(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
    on_message(WM_ENTER_KEY, [this](WPARAM, LPARAM) { return EvEnterKey(); });
}

// Defined here, where Qx_TList is complete, because destroying the unique_ptr members needs the
// full type.
Select_Pool_Item_Dialog::~Select_Pool_Item_Dialog() = default;

bool Select_Pool_Item_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    button(kAlphabetizeId)->SetCheck(options_.alphabetize ? BF_CHECKED : BF_UNCHECKED);
    all_items_->take_all(pool_.make_item_list(false, nullptr));
    build_item_list();
    fill_lines();
    edit(kNameId)->LimitText(project_.max_name_length());
    FocusCtl(kNameId);
    if (!title_.empty()) {
        SetCaption(title_.c_str());
    }
    // By the Windows convention, false keeps the focus that was just set on the name field.
    return false;
}

void Select_Pool_Item_Dialog::build_item_list() {
    shown_items_->clear();
    for (Qx_List_Iterator it(*all_items_); !it.at_end(); it.next_item()) {
        // An item that fails to load is skipped, so shown_items_ can be shorter than all_items_
        // and an index into one does not fit the other.
        if (Qx_Ref<Qx_Pool_Item> item = pool_.load_item(it.current_item()->id())) {
            shown_items_->append(std::move(item));
        }
    }
    if (options_.alphabetize) {
        shown_items_->sort(compare_by_name);
    }
}

void Select_Pool_Item_Dialog::fill_lines() {
    fill_name_list(*shown_items_, *this, kListId);
}

void Select_Pool_Item_Dialog::CmAlphabetize() {
    options_.alphabetize = button(kAlphabetizeId)->GetCheck() == BF_CHECKED;
    // Sorting shown_items_ in place loses the unsorted order, so it is built again from
    // all_items_.
    build_item_list();
    fill_lines();
}

void Select_Pool_Item_Dialog::add_new_item() {
    const std::string name = GetDlgItemText(kNameId);
    if (name.empty()) {
        show_info(this, kEmptyName);
        return;
    }
    // Checked against all_items_, so the name of an item that could not be loaded for display
    // still counts as taken.
    if (list_contains_name(name, *all_items_, options_.exact_case_names)) {
        show_info(this, kNameTaken);
        return;
    }
    Qx_Ref<Qx_Pool_Item> item = pool_.create_item(name.c_str());
    if (item == nullptr) {
        show_creation_failure(project_);
        return;
    }
    int index = shown_items_->count();
    if (options_.alphabetize) {
        index = shown_items_->insert_sorted(Qx_Ref<Qx_Pool_Item>(item), compare_by_name);
    } else {
        shown_items_->append(Qx_Ref<Qx_Pool_Item>(item));
    }
    // The item goes first here although an unsorted shown_items_ has it last, so the next unsorted
    // rebuild moves it to the top. Each list gets its own reference, and item keeps one for the
    // call below.
    all_items_->insert_at(Qx_Ref<Qx_Pool_Item>(item), 0);
    show_new_item(*item, index);
}

void Select_Pool_Item_Dialog::show_new_item(const Qx_Pool_Item& item, int index) {
    list_box(kListId)->InsertString(item.name_text().c_str(), index);
    list_box(kListId)->SetSel(index, true);
    TEdit* field = edit(kNameId);
    field->SetFocus();
    if (auto* line = qobject_cast<QLineEdit*>(field->widget())) {
        // The arguments are a start and a length: up to 50 characters are selected, so that typing
        // the next name replaces this one.
        line->setSelection(0, kNameSelectionEnd);
    }
    // The name now belongs to an existing item; without this, CmOk would ask whether to create it.
    field->ClearModify();
}

LRESULT Select_Pool_Item_Dialog::EvEnterKey() {
    if (!edit(kNameId)->HasFocus()) {
        return 0;
    }
    add_new_item();
    return 1;
}

void Select_Pool_Item_Dialog::CmOk() {
    TEdit* field = edit(kNameId);
    if (field->GetTextLen() > 0 && field->IsModified()) {
        const int answer = message_box_ids(this, kCreateShownName, res_caption::question,
                                           MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return;
        }
        if (answer == IDYES) {
            add_new_item();
        }
    }
    TListBox* box = list_box(kListId);
    // Going backwards keeps the lower indexes valid while shown_items_ shrinks and the box keeps
    // its rows. Inserting at 0 restores list order: for rows 1 and 4, item 4 goes in first and
    // item 1 then lands before it.
    for (int index = box->GetCount() - 1; index >= 0; --index) {
        if (box->GetSel(index)) {
            result_.insert_at(shown_items_->remove_at(index), 0);
        }
    }
    CloseWindow(IDOK);
}
