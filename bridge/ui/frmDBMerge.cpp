/*
 * Asks whether a conversion merges into a project of the existing interim database or overwrites
 * it, and writes the answer into conversion_state(). Picking merge offers the projects found
 * through the caller's connection, picking a project stores its number, and OK checks the choice
 * and closes the window. The shared flags already change while the user clicks, but the outcome is
 * set just by OK or Cancel.
 */
#include "bridge/ui/frmDBMerge.h"

#include "bridge/Fw_Help.h"
#include "bridge/Fw_User.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/ui/Fw_Form_Support.h"
#include "resources/bridge/Fw_Forms.h"

namespace fw {
namespace {

namespace ids = fw_form::merge;
constexpr unsigned long help_context = 6001;

} // namespace

frmDBMerge::frmDBMerge(TWindow* parent) : TDialog(parent, *find_fw_form(fw_form::db_merge)) {
    on_command(ids::OptMerge, [this] { merge_clicked(); });
    on_command(ids::OptOverwrite, [this] { overwrite_clicked(); });
    on_notify(ids::comboInterimProject, CBN_SELCHANGE, [this] { project_clicked(); });
    on_command(ids::CmdOK, [this] { ok(); });
    on_command(ids::CmdCancel, [this] {
        outcome_ = Outcome::cancelled;
        CloseWindow(IDCANCEL);
    });
    on_command(ids::cmdHelp6, [] { show_help(hh_help_context, help_context); });
}

bool frmDBMerge::EvInitDialog() {
    EnableCtl(ids::comboInterimProject, false);
    return true;
}

void frmDBMerge::show_project_list(bool show) {
    ShowCtl(ids::LabSelProj, show);
    ShowCtl(ids::comboInterimProject, show);
    EnableCtl(ids::LabSelProj, show);
    EnableCtl(ids::comboInterimProject, show);
}

void frmDBMerge::merge_clicked() {
    if (button(ids::OptMerge)->GetCheck() != BF_CHECKED) {
        return;
    }
    show_project_list(true);
    Conversion_State& state = conversion_state();
    state.merge_flag = true;
    // Clears the number left by an earlier choice until project_clicked stores the one picked.
    state.project_id = 0;
    Combo_Project_List projects(*combo_box(ids::comboInterimProject));
    if (state.interim_connection != nullptr &&
        check_planning_project(state.interim_connection, projects)) {
        EnableCtl(ids::comboInterimProject, true);
        return;
    }
    message("The selected database cannot be merged.  Choose overwrite and retry.");
}

void frmDBMerge::overwrite_clicked() {
    if (button(ids::OptOverwrite)->GetCheck() == BF_CHECKED) {
        show_project_list(false);
    }
}

void frmDBMerge::project_clicked() {
    if (const auto project = selected_project(*combo_box(ids::comboInterimProject))) {
        conversion_state().project_id = *project;
    }
}

void frmDBMerge::ok() {
    Conversion_State& state = conversion_state();
    const bool merging = button(ids::OptMerge)->GetCheck() == BF_CHECKED;
    // The index is negative while nothing is selected, so merging without a project falls through
    // to the message below and the window stays open.
    if (merging && combo_box(ids::comboInterimProject)->GetSelIndex() >= 0) {
        state.merge_flag = true;
        outcome_ = Outcome::merge;
        CloseWindow(IDOK);
        return;
    }
    state.merge_flag = false;
    if (merging) {
        message("Please Select a Project to be merged.");
        return;
    }
    // An overwritten database holds the plan as project 1, the same number interim_step gives a
    // database it creates.
    state.project_id = 1;
    outcome_ = Outcome::overwrite;
    CloseWindow(IDOK);
}

} // namespace fw
