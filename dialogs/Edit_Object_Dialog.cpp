/*
 * Edits a pool object, opened either directly or through one of its uses. Role and kind wait in
 * their combo boxes until write_own_fields compares them with the object and counts what changed.
 * Properties and simulation data go to the use when there is one, while the elaboration, notes and
 * other texts are the object's own. The simulation command lends the object the kind on screen for
 * the length of the call, so its stored kind must be put back before OK is handled.
 */
#include "dialogs/Edit_Object_Dialog.h"

#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Edit_Elab_Dialog.h"
#include "dialogs/Sim_Edit_Commands.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"
#include "shell/Add_Properties_Dialog.h"
#include "shell/Edit_Info_List_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"

#include <memory>
#include <string>

Edit_Object_Dialog::Edit_Object_Dialog(Qx3_Object& object, TWindow* parent, Qx3_Object_Use* use)
    : Element_Editor_Dialog(object, parent, kResourceId, kHelpContext), object_(object),
      object_use_(use) {
    on_command(kDescriptionId, [this] { edit_element_description(object_, this); });
    on_command(kNotesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(object_, this));
    });
    on_command(kSourcesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Sources_Dialog>(object_, this));
    });
    on_command(kAttachmentId, [this] { edit_element_attachments(&object_, this); });
    on_command(kElaborationId, [this] { edit_elaboration(); });
    on_command(kPropertiesId, [this] { edit_properties(); });
    on_command(kSimInfoId, [this] { edit_sim_info(); });
}

bool Edit_Object_Dialog::EvInitDialog() {
    Element_Editor_Dialog::EvInitDialog();
    fill_object_role_combo(*this, kRoleId);
    combo_box(kRoleId)->SetSelIndex(object_.role());
    fill_sim_kind_combo(*this, kKindId);
    combo_box(kKindId)->SetSelIndex(object_.object_kind() - kFirstKind);
    return true;
}

// A combo box without a selected line leaves its field as it is.
bool Edit_Object_Dialog::write_own_fields(int& changes) {
    const int role = combo_box(kRoleId)->GetSelIndex();
    if (role >= 0 && role != object_.role()) {
        object_.set_role(role);
        ++changes;
    }
    const int line = combo_box(kKindId)->GetSelIndex();
    if (line >= 0 && line + kFirstKind != object_.object_kind()) {
        object_.set_kind(line + kFirstKind);
        ++changes;
    }
    return true;
}

void Edit_Object_Dialog::edit_elaboration() {
    refresh_status_bar();
    // Held for the whole run of the editor below, which receives a plain reference to the
    // elaboration.
    Qx_Ref<Qx3_Elab> elaboration = object_.elaboration();
    if (!elaboration) {
        show_error_code(status_code(Qx_Status::record_not_found));
        return;
    }
    const std::string title = object_.name_text();
    std::int32_t changed = 0;
    run_and_delete_dialog(
        std::make_unique<Edit_Elab_Dialog>(*elaboration, &changed, this, title.c_str()));
}

// The job status shows while the other uses are brought in line; this dialog takes no input
// meanwhile.
void Edit_Object_Dialog::edit_properties() {
    // The casts give both branches one common type, which the conditional operator needs. The
    // chosen part is also what sync_properties later takes as the source to spread from.
    Qx_Property_Mixin& part = object_use_ != nullptr ? static_cast<Qx_Property_Mixin&>(*object_use_)
                                                     : static_cast<Qx_Property_Mixin&>(object_);
    run_and_delete_dialog(std::make_unique<Add_Properties_Dialog>(part, this));
    auto status = std::make_unique<UI_Job_Status>(this);
    // Input is blocked for the time of sync_properties, which reports to the status window through
    // a raw pointer. The status window must therefore live until that call returns, and this
    // dialog is enabled again before it goes.
    EnableWindow(false);
    status->set_operation("Adding Properties");
    status->set_counter_label("Number Added:");
    status->set_counts(0, 0);
    object_.sync_properties(part, status.get());
    EnableWindow(true);
    status.reset();
}

// The dialog follows the kind chosen on screen: the object carries it for the time of the call.
void Edit_Object_Dialog::edit_sim_info() {
    const std::int32_t stored = object_.object_kind();
    const int line = combo_box(kKindId)->GetSelIndex();
    // With no kind selected, the simulation dialog runs on the stored kind.
    if (line >= 0) {
        object_.set_kind(line + kFirstKind);
    }
    Qx_Component& element = object_use_ != nullptr ? static_cast<Qx_Component&>(*object_use_)
                                                   : static_cast<Qx_Component&>(object_);
    edit_component_sim_info(element, this);
    // Without this, a cancelled dialog would leave the new kind on the object, and on OK
    // write_own_fields would find no difference and not count the change.
    object_.set_kind(stored);
}
