/*
 * Shows a referent and lets the user attach it to an element of its diagram, detach it, or open
 * the element it refers to. attach offers the list built by attachable_elements and passes the
 * choice to the referent, which may refuse it. After attach and detach the buttons are set from
 * the referent's state rather than from what the command meant to do, so screen and model agree
 * even after a refusal.
 */
#include "dialogs/Edit_Ref_Dialog.h"

#include "dialogs/Component_Edit_Dispatch.h"
#include "idef3/Qx3_Compare.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_List_Helpers.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "shell/Edit_Info_List_Dialog.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Comp_Dialog.h"

// Without a diagram the list comes back empty, not null, so callers can use it unchecked.
std::unique_ptr<Qx_List> attachable_elements(const Qx3_Referent& referent) {
    auto elements = std::make_unique<Qx_List>(true);
    Qx_Ref<Qx3_Diagram> diagram = referent.diagram();
    if (!diagram) {
        return elements;
    }
    if (auto* flow = element_as<Qx3_Process_Flow>(diagram.get())) {
        // The uses are sorted in their own typed list before they are moved over; sorting
        // afterwards would mix them with the junctions. A diagram that is no process flow
        // contributes its links alone.
        std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uses = flow->uob_uses();
        sort_uob_uses(*uses, compare_uses_by_uob_number);
        elements->take_all(*uses);
        elements->take_all(flow->junctions());
    }
    elements->take_all(diagram->links());
    return elements;
}

Edit_Ref_Dialog::Edit_Ref_Dialog(Qx3_Referent& referent, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), referent_(referent) {
    on_command(kAttachId, [this] { attach(); });
    on_command(kDetachId, [this] { detach(); });
    on_command(kEditRefedId, [this] { edit_referenced(); });
    on_command(kDescriptionId, [this] { edit_element_description(referent_, this); });
    on_command(kNotesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(referent_, this));
    });
    on_command(kAttachmentId, [this] { edit_element_attachments(&referent_, this); });
    on_command(kDoneId, [this] { CloseWindow(IDCANCEL); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Edit_Ref_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    set_attach_buttons();
    SetDlgItemText(kIdentifierId, referent_.name_text().c_str());
    SetDlgItemText(kTypeId, referent_.type_name_text().c_str());
    return true;
}

// Enter presses "Done": the dialog has no OK and never ends with it.
void Edit_Ref_Dialog::CmOk() {
    CloseWindow(IDCANCEL);
}

void Edit_Ref_Dialog::set_attach_buttons() {
    // A referent with links, or one of the goto type, can be neither attached nor detached here,
    // whatever element id it holds.
    if (referent_.has_links() || referent_.referent_type() == Qx3_Referent::goto_type) {
        EnableCtl(kAttachId, false);
        EnableCtl(kDetachId, false);
        return;
    }
    // Element id 0 stands for not attached, so exactly one of the two buttons is on from here.
    const bool attached = referent_.attached_element_id() != 0;
    EnableCtl(kAttachId, !attached);
    EnableCtl(kDetachId, attached);
}

void Edit_Ref_Dialog::refresh_status_bar() const {
    if (TWindow* parent = Parent()) {
        parent->SendMessage(WM_STATUS_REFRESH);
    }
}

void Edit_Ref_Dialog::attach() {
    if (Qx_Ref<Qx3_Diagram> diagram = referent_.diagram(); !diagram) {
        return;
    }
    // The list must stay alive until attach_to has run, because chosen points at one of its
    // elements.
    const std::unique_ptr<Qx_List> candidates = attachable_elements(referent_);
    Qx_Component* chosen = nullptr;
    Select_Comp_Dialog chooser(*candidates, chosen, referent_.project(), this, "Destination");
    // Both tests are needed: chosen starts as null and may still be null after OK if no line was
    // picked.
    if (chooser.Execute() == IDOK && chosen != nullptr) {
        (void)referent_.attach_to(*chosen); // refused for another kind or state: no change
        refresh_status_bar();
    }
    // Reached after a cancel or a refusal as well, where it simply confirms the state the buttons
    // had.
    set_attach_buttons();
}

void Edit_Ref_Dialog::detach() {
    referent_.detach();
    refresh_status_bar();
    set_attach_buttons();
}

void Edit_Ref_Dialog::edit_referenced() {
    // An id that loads no element gives an empty reference, and the command then does nothing.
    // Otherwise the reference keeps the element for as long as its editor runs.
    Qx_Ref<Qx_Component> element =
        referent_.project()->load_component(referent_.referenced_element_id());
    if (element) {
        edit_component_by_class(*element, this);
    }
}
