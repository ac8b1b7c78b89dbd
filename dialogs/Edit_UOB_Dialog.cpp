/*
 * Edits a process either as the pool process itself or through one of its uses, depending on
 * whether uob_use_ is null. With a use, the IDEF0 reference, properties, attachments, elaboration,
 * simulation data and cost are the use's own, while description, notes, sources and number stay
 * with the process. The elaboration editor reports through elaboration_changed_, and when the
 * fields are written that flag helps decide whether the process's elaboration is offered to its
 * uses.
 */
#include "dialogs/Edit_UOB_Dialog.h"

#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Edit_Decomps_Dialog.h"
#include "dialogs/Edit_Elab_Dialog.h"
#include "dialogs/Sim_Edit_Commands.h"
#include "dialogs/Sim_Process_Dialogs.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Add_Properties_Dialog.h"
#include "shell/Edit_Info_List_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kReplaceElaborations =
    "The elaboration has changed.  Replace the elaborations of all occurrences of this "
    "process with this new elaboration?";

} // namespace

Edit_UOB_Dialog::Edit_UOB_Dialog(Qx3_UOB& uob, TWindow* parent, Qx3_Uob_Use* use, int resource_id)
    : Element_Editor_Dialog(uob, parent, resource_id, kHelpContext), uob_(uob), uob_use_(use) {
    on_command(kDescriptionId, [this] { edit_description(); });
    on_command(kNotesId,
               [this] { run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(uob_, this)); });
    on_command(kSourcesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Sources_Dialog>(uob_, this));
    });
    on_command(kPropertiesId, [this] { edit_properties(); });
    on_command(kAttachmentId, [this] {
        // The cast gives both branches of the conditional one pointer type; the state or process
        // pointer then converts to it.
        Qx_Component* owner = uob_use_ != nullptr ? static_cast<Qx_Component*>(uob_use_) : &uob_;
        edit_element_attachments(owner, this);
    });
    on_command(kElaborationId, [this] { edit_elaboration(); });
    on_command(kSimInfoId, [this] { edit_sim_info(); });
    on_command(kAnalysisId, [this] { edit_cost(); });
    on_command(kDecompsId, [this] {
        // Decompositions are edited on a use, so for the pool process the command does nothing.
        if (uob_use_ != nullptr) {
            run_and_delete_dialog(std::make_unique<Edit_Decomps_Dialog>(*uob_use_, this));
        }
    });
}

bool Edit_UOB_Dialog::EvInitDialog() {
    Element_Editor_Dialog::EvInitDialog();
    // Cleared before any editing, so only an elaboration change made while this dialog is open can
    // raise the question later.
    elaboration_changed_ = 0;
    edit(kIdef0Id)->LimitText(kIdef0Limit);
    const std::string& reference = uob_use_ != nullptr ? uob_use_->idef0_ref() : uob_.idef0_ref();
    SetDlgItemText(kIdef0Id, reference.c_str());
    SetDlgItemInt(kNumberId, static_cast<unsigned>(uob_.uob_number()));
    EnableCtl(kSimInfoId, uob_use_ != nullptr);
    EnableCtl(kAnalysisId, uob_use_ != nullptr);
    return true;
}

// Stores the reference only when its text differs and counts that in changes, so an untouched
// field leaves the count as it was. The result comes from the elaboration question: false means
// the user chose Cancel.
bool Edit_UOB_Dialog::write_own_fields(int& changes) {
    const std::string reference = GetDlgItemText(kIdef0Id);
    if (uob_use_ != nullptr) {
        if (reference != uob_use_->idef0_ref()) {
            uob_use_->set_idef0_ref(reference.c_str());
            ++changes;
        }
    } else if (reference != uob_.idef0_ref()) {
        uob_.set_idef0_ref(reference.c_str());
        ++changes;
    }
    return offer_elaboration_copy();
}

// Returns false on Cancel alone. Yes copies the elaboration to the uses first; No leaves them as
// they are, and both let the caller go on.
bool Edit_UOB_Dialog::offer_elaboration_copy() {
    // No question is needed when a use was edited, since its elaboration is its own, when no
    // change was reported, or when the process has no uses to copy to.
    if (uob_use_ != nullptr || elaboration_changed_ != 1 || !uob_.is_used()) {
        return true;
    }
    if (!uob_.elaboration()) {
        return true;
    }
    const int answer = ui_driver().message_box(this, kReplaceElaborations, "Question",
                                               MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) {
        return false;
    }
    if (answer == IDYES) {
        uob_.copy_elaboration_to_uses();
    }
    return true;
}

void Edit_UOB_Dialog::edit_description() {
    edit_element_description(uob_, this);
    refresh_status_bar();
}

void Edit_UOB_Dialog::edit_properties() {
    Qx_Property_Mixin& part = uob_use_ != nullptr ? static_cast<Qx_Property_Mixin&>(*uob_use_)
                                                  : static_cast<Qx_Property_Mixin&>(uob_);
    run_and_delete_dialog(std::make_unique<Add_Properties_Dialog>(part, this));
}

void Edit_UOB_Dialog::edit_elaboration() {
    refresh_status_bar();
    // The local reference keeps the elaboration alive while the editor works on it. A null one
    // ends in the record-not-found error instead of an empty editor.
    Qx_Ref<Qx3_Elab> elaboration =
        uob_use_ != nullptr ? uob_use_->elaboration() : uob_.elaboration();
    if (!elaboration) {
        show_error_code(status_code(Qx_Status::record_not_found));
        return;
    }
    // Kept in a variable because the editor is handed a pointer into it, which must stay valid
    // while the editor is being built.
    const std::string title = uob_.name_text();
    // The editor receives the address of the flag; offer_elaboration_copy acts only if it holds 1
    // afterwards.
    run_and_delete_dialog(std::make_unique<Edit_Elab_Dialog>(*elaboration, &elaboration_changed_,
                                                             this, title.c_str()));
}

void Edit_UOB_Dialog::edit_sim_info() {
    if (uob_use_ != nullptr) {
        run_and_delete_dialog(std::make_unique<UOB_Sim_Info_Dialog>(*uob_use_, this));
    }
}

// Picks the use's cost over the process's. EvInitDialog enables the button only when there is a
// use, though the method handles both cases.
void Edit_UOB_Dialog::edit_cost() {
    Qx_Component& element = uob_use_ != nullptr ? static_cast<Qx_Component&>(*uob_use_)
                                                : static_cast<Qx_Component&>(uob_);
    edit_component_cost(element, this);
}
