/*
 * Edits the pool's filter flags and creator text through a reference to the options.
 * EvInitDialog() turns the stored flags into check marks, and CmOk() builds flags and text afresh
 * from the controls, touching the options only if they differ. The used and unused boxes clear
 * each other, and the creator edit follows the state of its own box.
 */
#include "shell/Pool_Filters_Dialog.h"

#include "options/UI_Pool_Options.h"
#include "shell/Qx_Help_Topic.h"

Pool_Filters_Dialog::Pool_Filters_Dialog(UI_Pool_Options& options, TWindow* parent)
    : TDialog(parent, kResourceId), options_(options) {
    on_command(kCreatedById, [this] { update_creator_edit(); });
    // Only ticking clears the other box; unticking leaves both off, which means neither filter.
    on_command(kUsedId, [this] {
        if (button(kUsedId)->GetCheck() == BF_CHECKED) {
            button(kUnusedId)->SetCheck(BF_UNCHECKED);
        }
    });
    on_command(kUnusedId, [this] {
        if (button(kUnusedId)->GetCheck() == BF_CHECKED) {
            button(kUsedId)->SetCheck(BF_UNCHECKED);
        }
    });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Pool_Filters_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kCreatorId)->LimitText(kCreatorLimit);
    const std::int32_t flags = options_.filter_flags;
    if ((flags & UI_Pool_Options::show_created_by) != 0) {
        button(kCreatedById)->SetCheck(BF_CHECKED);
        SetDlgItemText(kCreatorId, options_.creator_filter.c_str());
    }
    // Stored flags with both bits set open as unused alone. CmOk() tests in the same order, so OK
    // then stores just that bit and counts it as a change.
    if ((flags & UI_Pool_Options::show_unused) != 0) {
        button(kUnusedId)->SetCheck(BF_CHECKED);
    } else if ((flags & UI_Pool_Options::show_used) != 0) {
        button(kUsedId)->SetCheck(BF_CHECKED);
    }
    // Needed after the check marks are loaded, so that the edit starts out enabled or greyed to
    // match them.
    update_creator_edit();
    return true;
}

void Pool_Filters_Dialog::update_creator_edit() {
    EnableCtl(kCreatorId, button(kCreatedById)->GetCheck() == BF_CHECKED);
}

void Pool_Filters_Dialog::CmOk() {
    std::int32_t flags = 0;
    std::string creator;
    if (button(kCreatedById)->GetCheck() == BF_CHECKED) {
        flags |= UI_Pool_Options::show_created_by;
        creator = GetDlgItemText(kCreatorId);
    }
    if (button(kUnusedId)->GetCheck() == BF_CHECKED) {
        flags |= UI_Pool_Options::show_unused;
    } else if (button(kUsedId)->GetCheck() == BF_CHECKED) {
        flags |= UI_Pool_Options::show_used;
    }
    // With the creator box unticked, a leftover stored text is no change by itself: OK ends as
    // Cancel and the text stays. If the flags differ as well, the empty creator replaces it.
    const bool same_text =
        (flags & UI_Pool_Options::show_created_by) == 0 || creator == options_.creator_filter;
    if (flags == options_.filter_flags && same_text) {
        CloseWindow(IDCANCEL);
        return;
    }
    options_.filter_flags = flags;
    options_.creator_filter = creator;
    CloseWindow(IDOK);
}
