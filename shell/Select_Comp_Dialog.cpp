/*
 * Fills a list box from the caller's candidates and stores the entry at the selected index through
 * the caller's pointer. The index alone links a row to its component, so box and candidates must
 * keep the same order. Both the candidates and the pointer are held by reference and must outlive
 * the dialog.
 */
#include "shell/Select_Comp_Dialog.h"

#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

namespace {

constexpr unsigned kNoItemSelected = 1003;
constexpr unsigned kNoItems = 1004;

} // namespace

Select_Comp_Dialog::Select_Comp_Dialog(const Qx_List& candidates, Qx_Component*& result,
                                       Qx_Project* /*project*/, TWindow* parent, const char* title,
                                       int resource_id)
    : TDialog(parent, resource_id), candidates_(candidates), result_(result),
      title_(title == nullptr ? "" : std::string(title).substr(0, kTitleLimit)) {
    on_notify(kListId, LBN_DBLCLK, [this] { CmOk(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Select_Comp_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (candidates_.count() == 0) {
        show_info(this, kNoItems);
        // Posted rather than closed directly, so that initialisation returns before the close is
        // handled.
        PostMessage(WM_CLOSE);
        return true;
    }
    fill_name_list(candidates_, *this, kListId);
    list_box(kListId)->SetSelIndex(0);
    SetCaption(title_.c_str());
    return true;
}

void Select_Comp_Dialog::CmOk() {
    const int index = list_box(kListId)->GetSelIndex();
    if (index >= 0) {
        result_ = candidates_.item_at(index);
    }
    // Without a selection, a component the caller had already put in the pointer stands as the
    // answer; only null is refused.
    if (result_ == nullptr) {
        show_info(this, kNoItemSelected);
        return;
    }
    CloseWindow(IDOK);
}
