/*
 * Three edit fields are filled from the project when the dialog opens, and OK writes back those
 * whose text differs. The Description and Attachments commands pass the same project straight to
 * other editors, so the dialog holds no copy of what they change. The second dialog adds only a
 * Help command to its template.
 */
#include "shell/Project_Summary_Dialog.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Project.h"
#include "platform/ui/TControl.h"
#include "shell/Edit_Attachment_Dialog.h"
#include "shell/Edit_Glossary_Dialog.h"
#include "shell/Qx_Help_Topic.h"

Project_Summary_Dialog::Project_Summary_Dialog(Qx_Project& project, TWindow* parent)
    : TDialog(parent, kResourceId), project_(project) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kDescriptionId, [this] {
        // Looked up at each press, not in the constructor, so opening the dialog does not ask the
        // project for a description.
        edit_descriptive_text(project_.get_or_create_description(), kDescriptionCaption, this);
    });
    on_command(kAttachmentsId, [this] { edit_project_attachments(project_, this); });
}

bool Project_Summary_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kNameId)->LimitText(project_.max_name_length());
    edit(kCreatorId)->LimitText(kTextLimit);
    edit(kUsedAtId)->LimitText(kTextLimit);
    SetDlgItemText(kUsedAtId, project_.used_at().c_str());
    SetDlgItemText(kNameId, project_.name().c_str());
    SetDlgItemText(kCreatorId, project_.creator().c_str());
    return true;
}

void Project_Summary_Dialog::CmOk() {
    const std::string name = GetDlgItemText(kNameId);
    // Each text is compared first, so an OK without edits calls no setter on the project.
    if (name != project_.name()) {
        project_.set_name(name.c_str());
    }
    const std::string used_at = GetDlgItemText(kUsedAtId);
    if (used_at != project_.used_at()) {
        project_.set_used_at(used_at.c_str());
    }
    const std::string creator = GetDlgItemText(kCreatorId);
    if (creator != project_.creator()) {
        project_.set_creator(creator.c_str());
    }
    CloseWindow(IDOK);
}

About_Dialog::About_Dialog(TWindow* parent) : TDialog(parent, kResourceId) {
    on_command(CM_HELP, [this] { show_help_topic(this, kTechSupportHelpContext); });
}
