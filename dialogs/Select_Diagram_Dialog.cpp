/*
 * Offers a project's scenarios and OSTNs in one list box and hands the picked diagram back through
 * a result pointer. EvInitDialog loads the diagrams into an owning list and adds their lines in
 * the same order, so CmOk can use the selected line as an index into that list. The chosen diagram
 * leaves the list, and the rest are released with the dialog.
 */
#include "dialogs/Select_Diagram_Dialog.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <string>

namespace {

constexpr unsigned kNoItemSelected = 1003;

std::string diagram_line(const Qx3_Diagram& diagram) {
    const bool flow = is_element<Qx3_Process_Flow>(&diagram);
    return diagram.name() + " [ " + (flow ? "Scenario" : "OSTN") + " ]";
}

} // namespace

Select_Diagram_Dialog::Select_Diagram_Dialog(Qx_Ref<Qx3_Diagram>* result, Qx3_Project* project,
                                             TWindow* parent)
    : TDialog(parent, kResourceId), result_(result), project_(project),
      diagrams_(std::make_unique<Qx_TList<Qx3_Diagram>>(true)) {
    if (result_ != nullptr) {
        *result_ = nullptr;
    }
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_notify(kListId, LBN_DBLCLK, [this] { CmOk(); });
}

// The owning list gives back the references of the diagrams not handed out.
Select_Diagram_Dialog::~Select_Diagram_Dialog() = default;

bool Select_Diagram_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    // Without a project the list stays empty, and CmOk then shows its message instead of closing.
    if (project_ != nullptr) {
        diagrams_->take_all(project_->list_process_flows(true));
        diagrams_->take_all(project_->list_ostns(true));
    }
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return true;
    }
    for (int i = 0; i < diagrams_->count(); ++i) {
        list->AddString(diagram_line(*diagrams_->item_at(i)).c_str());
    }
    list->SetSelIndex(0);
    return true;
}

void Select_Diagram_Dialog::CmOk() {
    const TListBox* list = list_box(kListId);
    const int index = list == nullptr ? -1 : list->GetSelIndex();
    if (index < 0 || index >= diagrams_->count()) {
        message_box_ids(this, kNoItemSelected, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Taking the entry out of the owning list passes its reference to chosen; left in, it would be
    // given back again when the list is destroyed. With no result pointer, chosen releases it on
    // return.
    Qx_Ref<Qx3_Diagram> chosen = Qx_Ref<Qx3_Diagram>::adopt(diagrams_->remove_at(index));
    if (result_ != nullptr) {
        *result_ = std::move(chosen);
    }
    CloseWindow(IDOK);
}
