/*
 * A typed name becomes a pool item: the pool's items are listed once as the dialog opens, OK
 * searches that list, and the pool makes a new item when the search leaves the handle null. The
 * same handle carries the result to the caller.
 */
#include "shell/Quick_PItem_Dialog.h"

#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Pool_Options.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <string>

namespace {

constexpr unsigned kEmptyLine = 1008;

} // namespace

// The title is kept as a pointer, not copied, so the caller's text must live until EvInitDialog
// has used it; null becomes an empty title.
Quick_PItem_Dialog::Quick_PItem_Dialog(Qx_Ref<Qx_Pool_Item>& result, Qx_Pool& pool,
                                       const char* title, TWindow* parent)
    : TDialog(parent, kResourceId), result_(result), pool_(pool),
      title_(title == nullptr ? "" : title),
      items_(std::make_unique<Qx_TList<Qx_Pool_Item>>(true)) {
    // An old item in the caller's handle would look like a match in CmOk, and would survive a
    // cancelled dialog.
    result_ = nullptr;
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

Quick_PItem_Dialog::~Quick_PItem_Dialog() = default;

bool Quick_PItem_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    items_->take_all(pool_.make_item_list(false, nullptr));
    edit(kNameId)->LimitText(pool_.project()->max_name_length());
    SetCaption(title_);
    SetDlgItemText(kTitleId, title_);
    return true;
}

void Quick_PItem_Dialog::CmOk() {
    const std::string name = GetDlgItemText(kNameId);
    if (name.empty()) {
        show_info(this, kEmptyLine);
        return;
    }
    const bool exact = user_options().pool_options().exact_case_names;
    for (Qx_List_Iterator it(*items_); !it.at_end(); it.next_item()) {
        const std::string found = it.current_item()->name_text();
        // With exact_case_names on, "Cost" does not match "cost" and a new item is made; with it
        // off, the first entry that differs only in case is taken.
        if (exact ? found == name : equal_ignoring_case(found, name)) {
            result_ = pool_.load_item(it.current_item()->id());
            break;
        }
    }
    if (result_ == nullptr) {
        result_ = pool_.create_item(name.c_str());
    }
    if (result_ == nullptr) {
        show_creation_failure(*pool_.project());
        return;
    }
    CloseWindow(IDOK);
}
