/*
 * A multi-selection list of named bit masks is run here for subclasses that supply the items and
 * the storage. items_ holds all entries, and shown_items_ points at those same entries after
 * filtering, so a mark set through one list is seen through the other. The list box is filled from
 * shown_items_ and read back by position, which ties every selection read to the last fill.
 */
#include "options/ui/UI_Dump_Options_Dialog.h"

#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

UI_Dump_Options_Dialog::UI_Dump_Options_Dialog(TWindow* parent, std::int32_t context,
                                               int resource_id)
    : TDialog(parent, resource_id), record_(user_options()), context_(context) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
}

// shown_items goes first: it only borrows the entries that items destroys.
UI_Dump_Options_Dialog::~UI_Dump_Options_Dialog() {
    shown_items_.clear();
    items_.clear();
}

bool UI_Dump_Options_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    // Items must be added before refresh_items, which builds the shown list from them.
    add_items();
    show_options();
    refresh_items();
    init_scope();
    enable_controls();
    return true;
}

// An empty selection returns before anything is stored, so the options stay as they were while the
// message is up.
void UI_Dump_Options_Dialog::CmOk() {
    const std::int32_t mask = selected_mask();
    if (mask == 0) {
        message_box_ids(this, empty_selection_text(), res_caption::info,
                        MB_OK | MB_ICONINFORMATION);
        return;
    }
    store_mask(mask);
    // A subclass that leaves the detail word alone stores the selection in both words.
    std::int32_t detail = mask;
    read_options(detail);
    store_details(detail);
    store_scope();
    CloseWindow(IDOK);
}

// Marking after filtering still works because both lists share the entries, but it must come
// before fill_list_box, which reads the marks.
void UI_Dump_Options_Dialog::refresh_items() {
    rebuild_shown_items();
    filter_items();
    mark_items(stored_mask());
    fill_list_box();
}

// Selected lines with masks 1 and 4 give 5. Lines are paired with entries by index, so
// shown_items_ must not have changed since the list box was filled.
std::int32_t UI_Dump_Options_Dialog::selected_mask() const {
    const TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return 0;
    }
    std::int32_t mask = 0;
    int index = 0;
    for (W_TList_Iterator<Items_Struct> walk(shown_items_); !walk.at_end(); ++index) {
        const Items_Struct* item = walk.next_item();
        if (item != nullptr && list->GetSel(index)) {
            mask |= item->mask;
        }
    }
    return mask;
}

void UI_Dump_Options_Dialog::add_item(unsigned string_id, std::int32_t mask) {
    auto* item = new Items_Struct;
    item->text = res_std_string(string_id).substr(0, kItemTextLimit);
    item->mask = mask;
    items_.append(item);
}

// The selection is read first, while list lines and shown_items_ still match; rebuilding earlier
// would pair lines with the wrong entries.
void UI_Dump_Options_Dialog::reselect() {
    mark_items(selected_mask());
    rebuild_shown_items();
    filter_items();
    fill_list_box();
}

void UI_Dump_Options_Dialog::mark_items(std::int32_t mask) {
    for (W_TList_Iterator<Items_Struct> walk(items_); !walk.at_end();) {
        if (Items_Struct* item = walk.next_item()) {
            // One shared bit is enough: an item of mask 6 is marked for a stored mask of 2, and if
            // left selected it contributes all of 6 at OK.
            item->selected = (item->mask & mask) != 0 ? 1 : 0;
        }
    }
}

void UI_Dump_Options_Dialog::rebuild_shown_items() {
    shown_items_.clear();
    for (W_TList_Iterator<Items_Struct> walk(items_); !walk.at_end();) {
        shown_items_.append(walk.next_item());
    }
}

// The mask must match exactly, not just overlap: asking for 2 leaves an entry of mask 6 in place.
void UI_Dump_Options_Dialog::remove_shown_item(std::int32_t mask) {
    static_cast<void>(shown_items_.remove_first_if(
        [mask](const Items_Struct* item) { return item != nullptr && item->mask == mask; }));
}

void UI_Dump_Options_Dialog::fill_list_box() {
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    for (W_TList_Iterator<Items_Struct> walk(shown_items_); !walk.at_end();) {
        const Items_Struct* item = walk.next_item();
        if (item == nullptr) {
            continue;
        }
        const int index = list->AddString(item->text.c_str());
        if (item->selected == 1) {
            list->SetSel(index, true);
        }
    }
}

// A control the dialog template lacks reads as unchecked.
bool UI_Dump_Options_Dialog::is_checked(int id) const {
    const TButton* box = button(id);
    return box != nullptr && box->GetCheck() == BF_CHECKED;
}

void UI_Dump_Options_Dialog::set_checked(int id, bool checked) {
    if (TButton* box = button(id)) {
        box->SetCheck(checked ? BF_CHECKED : BF_UNCHECKED);
    }
}
