/*
 * Shows the caller's decompositions and moves the selected one out of their list into the caller's
 * reference. Line i stands for item i, so the list must not change while the dialog is open.
 */
#include "dialogs/Open_Decomp_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"

#include <string>

namespace {

constexpr const char* kMustSelect = "A decomposition must be selected.";

// Diagrams that are not process flows get their bare name. An objective view named Plan is shown
// as "$  Plan".
std::string decomposition_line(const Qx_Component& diagram) {
    const auto* flow = element_as<Qx3_Process_Flow>(&diagram);
    if (flow != nullptr && flow->view() == Qx3_Process_Flow::objective_view) {
        return "$  " + diagram.name_text();
    }
    return diagram.name_text();
}

} // namespace

Open_Decomp_Dialog::Open_Decomp_Dialog(Qx_Ref<Qx_Component>* chosen, Qx_List& decompositions,
                                       TWindow* parent, int resource_id, unsigned help_id)
    : TDialog(parent, resource_id), chosen_(chosen), decompositions_(decompositions),
      help_id_(help_id) {
    // Cleared first, so a cancelled dialog leaves a null reference; the caller may also pass no
    // place for the result at all.
    if (chosen_ != nullptr) {
        *chosen_ = nullptr;
    }
    on_command(CM_HELP, [this] { show_help_topic(this, help_id_); });
}

bool Open_Decomp_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (TListBox* list = list_box(kListId)) {
        for (int i = 0; i < decompositions_.count(); ++i) {
            list->AddString(decomposition_line(*decompositions_.item_at(i)).c_str());
        }
        // The first line starts selected, so OK works at once on a list that is not empty.
        list->SetSelIndex(0);
    }
    return true;
}

void Open_Decomp_Dialog::CmOk() {
    const TListBox* list = list_box(kListId);
    const int index = list == nullptr ? -1 : list->GetSelIndex();
    if (index < 0 || index >= decompositions_.count()) {
        ui_driver().message_box(this, kMustSelect, "Info", MB_ICONINFORMATION);
        return;
    }
    // adopt takes over the reference that the list gives up, without adding another. If the caller
    // passed no destination, that reference is released when this method returns.
    Qx_Ref<Qx_Component> chosen = Qx_Ref<Qx_Component>::adopt(decompositions_.remove_at(index));
    if (chosen_ != nullptr) {
        *chosen_ = std::move(chosen);
    }
    CloseWindow(IDOK);
}
