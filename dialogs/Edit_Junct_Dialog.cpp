/*
 * Runs two dialogs around a junction's logic type: one edits an existing junction, the other asks
 * for the type of a new one. Both read their radio buttons through first_checked, which relies on
 * the button ids running in the order of the stored type codes. In the editor, the type on screen
 * stays apart from the junction's until CmOk, yet edit_sim_info already follows the screen. The
 * prompt hands its answer back through a pointer to the caller's optional, which
 * prompt_junction_type wraps as a plain return value.
 */
#include "dialogs/Edit_Junct_Dialog.h"

#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Edit_Elab_Dialog.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"
#include "model/Qx_Stored_Code.h"
#include "shell/Edit_Info_List_Dialog.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/ui/Sim_Junction_Dialogs.h"

#include <memory>
#include <string>

namespace {

// The inverse of the step in first_checked: a type with stored code 2 has the button first + 2,
// and a checked button first + 2 gives code 2 again. Button ids must therefore stay consecutive
// and in code order.
int button_of(Qx3_Junction_Type type) {
    return junction_type_button::first + static_cast<int>(stored_code(type));
}

// The first checked of the type buttons from first to last_checked, as a type; fallback when
// none is.
std::optional<Qx3_Junction_Type> first_checked(const TDialog& dialog, int last_checked,
                                               std::optional<Qx3_Junction_Type> fallback) {
    for (int id = junction_type_button::first; id <= last_checked; ++id) {
        if (dialog.button(id)->GetCheck() == BF_CHECKED) {
            return of_stored_code<Qx3_Junction_Type>(id - junction_type_button::first);
        }
    }
    return fallback;
}

} // namespace

Edit_Junct_Dialog::Edit_Junct_Dialog(Qx3_Junction& junction, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), junction_(junction) {
    on_command(kDescriptionId, [this] { edit_element_description(junction_, this); });
    on_command(kNotesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(junction_, this));
    });
    on_command(kAttachmentId, [this] { edit_element_attachments(&junction_, this); });
    on_command(kElaborationId, [this] { edit_elaboration(); });
    on_command(kSimInfoId, [this] { edit_sim_info(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Edit_Junct_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    // A stored type outside the known ones shows as XOR.
    const Qx3_Junction_Type type = junction_.type();
    // The range is tested on the stored number, because button_of would turn a code outside it
    // into the id of some other control or of none.
    const std::int32_t code = stored_code(type);
    const bool known = code >= 0 && code <= stored_code(Qx3_Junction_Type::sync_or);
    button(button_of(known ? type : Qx3_Junction_Type::exclusive_or))->SetCheck(BF_CHECKED);
    SetDlgItemText(kNumberId, junction_.number_label().c_str());
    SetDlgItemText(kFanId, junction_.fan_text().c_str());
    return true;
}

Qx3_Junction_Type Edit_Junct_Dialog::checked_type() const {
    // The last button is XOR and is left out of the search, since the fallback yields the same
    // type. That fallback is also what gives the dereference a value when no button is checked.
    return *first_checked(*this, junction_type_button::last - 1, Qx3_Junction_Type::exclusive_or);
}

void Edit_Junct_Dialog::CmOk() {
    const Qx3_Junction_Type type = checked_type();
    // A junction whose unknown type was shown as XOR does not compare equal here, so OK stores XOR
    // for it even if the user touched nothing.
    if (type == junction_.type()) {
        CloseWindow(IDCANCEL);
        return;
    }
    // Must come before the machine is read below: the read goes by the junction's type, so in the
    // other order the old kind of machine would be written back.
    junction_.set_type(type);
    // The stored simulation text follows the new type: the machine read for it is written
    // back, so an AND junction does not keep an XOR junction's routing, and so on.
    if (std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(junction_)) {
        machine->save(*junction_.project());
    }
    CloseWindow(IDOK);
}

void Edit_Junct_Dialog::edit_elaboration() {
    // This reference has to last until the editor has closed, as the editor works on the object
    // behind it. It is given up before the parent is told to refresh.
    Qx_Ref<Qx3_Elab> elaboration = junction_.elaboration();
    if (!elaboration) {
        show_error_code(status_code(Qx_Status::record_not_found));
        return;
    }
    const std::string title = junction_.kind_text() + " " + junction_.number_label();
    std::int32_t changed = 0;
    run_and_delete_dialog(
        std::make_unique<Edit_Elab_Dialog>(*elaboration, &changed, this, title.c_str()));
    elaboration.reset();
    if (TWindow* parent = Parent()) {
        parent->SendMessage(WM_STATUS_REFRESH);
    }
}

// The simulation dialog follows the type checked on screen, not the stored one.
void Edit_Junct_Dialog::edit_sim_info() {
    const Qx3_Junction_Type type = checked_type();
    std::unique_ptr<TDialog> dialog;
    if (type == Qx3_Junction_Type::async_or || type == Qx3_Junction_Type::sync_or) {
        dialog = std::make_unique<Sim_OR_Dialog>(junction_, this);
    } else if (type == Qx3_Junction_Type::exclusive_or) {
        dialog = std::make_unique<Sim_Single_Dialog>(junction_, this);
    } else if (junction_.fan() == Qx3_Junction::fan_out) {
        dialog = std::make_unique<Sim_Production_Dialog>(junction_, this);
    } else if (junction_.fan() == Qx3_Junction::fan_in) {
        dialog = std::make_unique<Sim_Assembly_Dialog>(junction_, this);
    }
    if (dialog) {
        run_and_delete_dialog(std::move(dialog));
    }
}

Junction_Prompt_Dialog::Junction_Prompt_Dialog(TWindow* parent, int resource_id,
                                               std::optional<Qx3_Junction_Type>* result_type)
    : TDialog(parent, resource_id), result_type_(result_type) {
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Junction_Prompt_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    // Emptied at the start, so closing the dialog by any way other than CmOk leaves the caller
    // with no type.
    result_type_->reset();
    button(junction_type_button::last)->SetCheck(BF_CHECKED);
    return true;
}

// Unlike checked_type, the search includes the last button, so XOR has to be really checked here;
// with no button checked the result is empty.
void Junction_Prompt_Dialog::CmOk() {
    *result_type_ = first_checked(*this, junction_type_button::last, std::nullopt);
    CloseWindow(IDOK);
}

std::optional<Qx3_Junction_Type> prompt_junction_type(TWindow* parent) {
    std::optional<Qx3_Junction_Type> type;
    // The dialog keeps the address of type, which is declared first and so outlives it. The result
    // of Execute is not needed, because an empty optional already says that nothing was chosen.
    Junction_Prompt_Dialog dialog(parent, Junction_Prompt_Dialog::kResourceId, &type);
    (void)dialog.Execute();
    return type;
}
