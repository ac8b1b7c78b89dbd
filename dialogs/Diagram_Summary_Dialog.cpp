/*
 * Edits the header data of one diagram and opens the editors for its longer texts and lists.
 * EvInitDialog copies the fields from the diagram into the controls; nothing flows back until CmOk
 * compares the four editable controls with the diagram and writes the differences. The editor
 * buttons bypass that path and hand the diagram or one of its components straight to another
 * dialog. After such an editor closes, the text, description and elaboration handlers ask the
 * parent window to refresh its status bar.
 */
#include "dialogs/Diagram_Summary_Dialog.h"

#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Edit_Elab_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "shell/Edit_Glossary_Dialog.h"
#include "shell/Edit_Info_List_Dialog.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <array>
#include <memory>

namespace {

constexpr unsigned kPurposeTitle = 3462;
constexpr unsigned kContextTitle = 3463;
constexpr unsigned kViewpointTitle = 3464;
constexpr const char* kDescriptionTitle = "Diagram Description";
// The position of a line is the status value kept in the diagram: it goes through SetSelIndex and
// GetSelIndex unchanged, so "Draft" is 1. Reordering the lines would change the meaning of
// statuses already stored.
constexpr std::array<const char*, 4> kReviewStatuses = {"Working", "Draft", "Recommended",
                                                        "Publication"};

} // namespace

Diagram_Summary_Dialog::Diagram_Summary_Dialog(Qx3_Diagram& diagram, TWindow* parent,
                                               std::string caption, int resource_id)
    : TDialog(parent, resource_id), diagram_(diagram), caption_(std::move(caption)) {
    // Each lambda keeps its own copy of id, since the loop variable is gone by the time a button
    // is pressed.
    for (const int id : {kPurposeId, kViewpointId, kContextId}) {
        on_command(static_cast<unsigned>(id), [this, id] { edit_diagram_text(id); });
    }
    on_command(kDescriptionId, [this] { edit_description(); });
    on_command(kElaborationId, [this] { edit_elaboration(); });
    on_command(kNotesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(diagram_, this));
    });
    on_command(kSourcesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Sources_Dialog>(diagram_, this));
    });
    on_command(kAttachmentId, [this] { edit_element_attachments(&diagram_, this); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Diagram_Summary_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (!caption_.empty()) {
        SetCaption(caption_.c_str());
    }
    // The limits apply to what the user types. Ten characters are just enough for 4294967295, the
    // largest 32-bit unsigned number.
    edit(kNameId)->LimitText(kNameLimit);
    edit(kCreatorId)->LimitText(kCreatorLimit);
    edit(kRevisionId)->LimitText(kRevisionLimit);
    SetDlgItemInt(kNumberId, static_cast<unsigned>(diagram_.number()));
    SetDlgItemInt(kRevisionId, diagram_.revision_number());
    SetDlgItemText(kNameId, diagram_.name().c_str());
    SetDlgItemText(kCreatorId, diagram_.creator().c_str());
    TComboBox* status = combo_box(kReviewStatusId);
    for (const char* text : kReviewStatuses) {
        status->AddString(text);
    }
    SetDlgItemText(kParentId, parent_element_label().c_str());
    // The lines have to be in the box before one of them can be selected.
    status->SetSelIndex(diagram_.review_status());
    return true;
}

// The pool item of the use this diagram decomposes; empty for a top-level diagram.
std::string Diagram_Summary_Dialog::parent_element_label() const {
    // Both branches store into the common base type, so one call formats either kind. The
    // reference is needed as well: use ends with its if block, and item keeps the component alive
    // until the label is made.
    Qx_Ref<Qx_Component> item;
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram_)) {
        if (Qx_Ref<Qx3_Uob_Use> use = flow->parent_uob_use()) {
            item = use->uob();
        }
    } else if (auto* ostn = element_as<Qx3_OSTN>(&diagram_)) {
        if (Qx_Ref<Qx3_State_Use> use = ostn->parent_state_use()) {
            item = use->state();
        }
    }
    return item ? format_pool_item_label(*item) : std::string();
}

void Diagram_Summary_Dialog::CmOk() {
    int changes = 0;
    const std::string name = GetDlgItemText(kNameId);
    if (name != diagram_.name()) {
        diagram_.set_name(name.c_str());
        ++changes;
    }
    const std::string creator = GetDlgItemText(kCreatorId);
    if (creator != diagram_.creator()) {
        diagram_.set_creator(creator.c_str());
        ++changes;
    }
    // Text that is not a number reads 0, as the field always has.
    bool translated = false;
    const unsigned revision = edit(kRevisionId)->GetUInt(&translated);
    if (revision != diagram_.revision_number()) {
        diagram_.set_revision_number(revision);
        ++changes;
    }
    // A stored status outside the four lines selects none; it is then left as it is.
    const int status = combo_box(kReviewStatusId)->GetSelIndex();
    // GetSelIndex is negative when no line is selected, and the first test keeps that value out of
    // the diagram.
    if (status >= 0 && status != diagram_.review_status()) {
        diagram_.set_review_status(status);
        ++changes;
    }
    // A new name and a new status make changes 2 and return IDOK; pressing OK on untouched fields
    // leaves 0 and returns IDCANCEL, so the caller can't tell that from a real cancel.
    CloseWindow(changes > 0 ? IDOK : IDCANCEL);
}

// One handler serves three buttons. Any id other than Purpose or Viewpoint ends in the Context
// branch, so a further button needs its own test before it is connected here.
void Diagram_Summary_Dialog::edit_diagram_text(int button) {
    Qx_Ref<Qx_Glossary> text;
    unsigned title = kPurposeTitle;
    if (button == kPurposeId) {
        text = diagram_.obtain_purpose();
    } else if (button == kViewpointId) {
        text = diagram_.obtain_viewpoint();
        title = kViewpointTitle;
    } else {
        text = diagram_.obtain_context();
        title = kContextTitle;
    }
    edit_descriptive_text(std::move(text), title, this);
    // Sent whether or not the user edited anything, because obtaining the text may already have
    // modified the diagram.
    refresh_status_bar();
}

void Diagram_Summary_Dialog::edit_description() {
    // Unlike the three texts above, a description is not made on demand: without one no editor
    // opens.
    if (Qx_Ref<Qx_Glossary> description = diagram_.description()) {
        run_and_delete_dialog(
            std::make_unique<Edit_Glossary_Dialog>(*description, this, kDescriptionTitle));
    }
    refresh_status_bar();
}

void Diagram_Summary_Dialog::edit_elaboration() {
    // This reference keeps the elaboration alive while the dialog works on it, since the dialog
    // itself stores only a plain C++ reference. It is let go before the status bar is refreshed.
    Qx_Ref<Qx3_Elab> elaboration = diagram_.elaboration();
    if (!elaboration) {
        show_error_code(status_code(Qx_Status::record_not_found));
        return;
    }
    const std::string title = diagram_.name_text();
    // The editor requires a change flag and asserts that it is not null; its value is not used
    // here.
    std::int32_t changed = 0;
    run_and_delete_dialog(
        std::make_unique<Edit_Elab_Dialog>(*elaboration, &changed, this, title.c_str()));
    elaboration.reset();
    refresh_status_bar();
}

void Diagram_Summary_Dialog::refresh_status_bar() const {
    if (TWindow* parent = Parent()) {
        parent->SendMessage(WM_STATUS_REFRESH);
    }
}
