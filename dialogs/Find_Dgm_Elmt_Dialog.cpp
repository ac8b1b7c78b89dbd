/*
 * Lists the caller's diagram elements by label and hands back the one picked, along with the
 * choice between selecting it and just finding it. Results go straight into the caller's variables
 * through references, so those variables must outlive the dialog.
 */
#include "dialogs/Find_Dgm_Elmt_Dialog.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "platform/ui/TControl.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"

#include <string>

namespace {

constexpr unsigned kNoItemSelected = 1003;
constexpr unsigned kNoItems = 1004;
// The list label is cut as the label buffer of the list would cut it.
constexpr std::size_t kLabelLimit = 99;

} // namespace

Find_Dgm_Elmt_Dialog::Find_Dgm_Elmt_Dialog(const Qx_List& items, std::uint8_t& select_option,
                                           Qx_Component*& chosen, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), items_(items), select_option_(select_option), chosen_(chosen) {
    // Cleared before the dialog runs, so the pointer is null after every ending but OK.
    chosen_ = nullptr;
    on_notify(kListId, LBN_DBLCLK, [this] { CmOk(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Find_Dgm_Elmt_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (items_.count() == 0) {
        show_info(this, kNoItems);
        // Posted, not closed directly, so that initialisation returns before the window goes away.
        PostMessage(WM_CLOSE);
        return true;
    }
    if (TListBox* list = list_box(kListId)) {
        for (int i = 0; i < items_.count(); ++i) {
            std::string label = format_element_label(*items_.item_at(i));
            if (label.size() > kLabelLimit) {
                label.resize(kLabelLimit);
            }
            list->AddString(label.c_str());
        }
        list->SetSelIndex(0);
    }
    // The two buttons are set as opposites: any nonzero option checks Select, zero checks Just
    // Find.
    if (TButton* select = button(kSelectId)) {
        select->SetCheck(select_option_ != 0 ? BF_CHECKED : BF_UNCHECKED);
    }
    if (TButton* just_find = button(kJustFindId)) {
        just_find->SetCheck(select_option_ != 0 ? BF_UNCHECKED : BF_CHECKED);
    }
    return true;
}

void Find_Dgm_Elmt_Dialog::CmOk() {
    const TListBox* list = list_box(kListId);
    const int index = list == nullptr ? -1 : list->GetSelIndex();
    // A missing list box and a list without a selection both arrive here as -1.
    if (index < 0 || index >= items_.count()) {
        show_info(this, kNoItemSelected);
        return;
    }
    // A plain pointer into the caller's list, without a reference of its own.
    chosen_ = items_.item_at(index);
    const TButton* select = button(kSelectId);
    select_option_ = select != nullptr && select->GetCheck() == BF_CHECKED ? 1 : 0;
    CloseWindow(IDOK);
}
