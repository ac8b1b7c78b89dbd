/*
 * Edits a location's set-up and breakdown records through two dialogs that share a base class for
 * the resource rule controls. EvInitDialog runs the base initialisation, reads the project's
 * resources, sets the text limits, shows the record and enables the controls that fit its mode.
 * Button handlers then switch those controls as the user picks another mode. CmOk does its check
 * before it touches the record, so a refused entry leaves the record unchanged and the dialog
 * open. Times can also come from the function dialog, and rules from the resource rule builder,
 * both of which work on an edit of the open dialog.
 */
#include "simulation/ui/Sim_Setup_Dialogs.h"

#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Attribute_Checks.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Setup_Struct.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/ui/Sim_Dialog_Support.h"
#include "simulation/ui/Sim_Function_Dialog.h"
#include "simulation/ui/Sim_Rule_Dialogs.h"

#include <string>

namespace {

constexpr double lowest_percentage = 0.0;
// The upper bound takes four characters to write, which is just what percent_limit admits.
constexpr double highest_percentage = 99.9;

} // namespace

bool valid_setup_percentage(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    // The scan looks at single characters, not at their order. It stops "-5" and "1e1", while
    // "100" passes here and fails the range test below. "1.2.3" also passes and is judged by its
    // leading number.
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != '.' && c != '+') {
            return false;
        }
    }
    const double value = leading_number(std::string(text));
    return value >= lowest_percentage && value <= highest_percentage;
}

// ---- Sim_Rule_Owner_Dialog ----

Sim_Rule_Owner_Dialog::Sim_Rule_Owner_Dialog(Qx3_Project& project, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), project_(project) {
    // The handler reads resources_ when the button is pressed, by which time EvInitDialog has
    // filled the list.
    on_command(kBuildRuleId, [this] { build_labor_rule_for_item(*this, kRuleId, resources_); });
}

void Sim_Rule_Owner_Dialog::read_resources(int rule_label) {
    // Emptying the list first keeps a repeated read from listing the resources twice.
    resources_.clear();
    std::unique_ptr<W_TList<Sim_Object>> found = read_project_sim_resources(project_);
    // Taking the first record out each time passes its ownership to record and shortens the list,
    // which ends the loop. Records of other kinds are deleted at the end of their pass.
    while (found && found->count() > 0) {
        std::unique_ptr<Sim_Object> record(found->remove_at(0));
        // The kind is tested before release(), because after it nothing would own a record that
        // failed the cast.
        if (is_widget<Sim_Shared>(record.get())) {
            append_owned(resources_,
                         std::unique_ptr<Sim_Shared>(widget_as<Sim_Shared>(record.release())));
        }
    }
    if (resources_.count() == 0) {
        for (const int id : {kBuildRuleId, kRuleId, rule_label}) {
            EnableCtl(id, false);
        }
    }
}

// A missing button counts as not checked, which steers the mode choice in both CmOk methods to
// their last case.
bool Sim_Rule_Owner_Dialog::checked(int id) const {
    const TButton* b = button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void Sim_Rule_Owner_Dialog::set_checked(int id, bool on) {
    if (TButton* b = button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

void Sim_Rule_Owner_Dialog::limit(int id, int chars) {
    if (TEdit* e = edit(id)) {
        e->LimitText(chars);
    }
}

// An empty edit gives 0, which the set-up dialog's lower limit of 1 then refuses.
std::int32_t Sim_Rule_Owner_Dialog::number_in(int id) const {
    // The count edits take eight digits, so every number they hold fits.
    return static_cast<std::int32_t>(GetDlgItemInt(id, nullptr));
}

// ---- Sim_Setup_Dialog ----

Sim_Setup_Dialog::Sim_Setup_Dialog(Qx3_Project& project, Sim_Setup_Struct& setup, TWindow* parent)
    : Sim_Rule_Owner_Dialog(project, parent, kResourceId), setup_(setup) {
    on_command(kPartChangeId, [this] { enable_counts(false); });
    on_command(kValueChangeId, [this] { enable_counts(false); });
    on_command(kOperationsId, [this] { enable_counts(true); });
    on_command(kTimeFunctionId, [this] { define_sim_function_for_item(*this, kSetupTimeId); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

void Sim_Setup_Dialog::enable_counts(bool on) {
    EnableCtl(kOpsBetweenId, on);
    EnableCtl(kOpsBeforeId, on);
}

bool Sim_Setup_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    read_resources(kRuleLabelId);
    limit(kOpsBeforeId, count_limit);
    limit(kOpsBetweenId, count_limit);
    limit(kSetupTimeId, text_limit);
    limit(kRuleId, text_limit);
    limit(kDescriptionId, description_limit);
    SetDlgItemText(kDescriptionId, setup_.description.c_str());
    SetDlgItemText(kSetupTimeId, setup_.setup_time.c_str());
    SetDlgItemText(kRuleId, setup_.labor_rule.c_str());
    SetDlgItemInt(kOpsBeforeId, static_cast<unsigned>(setup_.operations_before));
    SetDlgItemInt(kOpsBetweenId, static_cast<unsigned>(setup_.operations_between));
    // Both counts start disabled, so that just the by-operations case below has to enable them. A
    // mode that matches neither named value is shown as part change.
    enable_counts(false);
    if (setup_.mode == Sim_Setup_Struct::value_change) {
        set_checked(kValueChangeId, true);
    } else if (setup_.mode == Sim_Setup_Struct::by_operations) {
        set_checked(kOperationsId, true);
        enable_counts(true);
    } else {
        set_checked(kPartChangeId, true);
    }
    return result;
}

void Sim_Setup_Dialog::CmOk() {
    std::int32_t mode = Sim_Setup_Struct::part_change;
    // The counts start from the stored values and are replaced in by-operations mode alone. With
    // 50 stored, typing 80 and then choosing part change keeps 50.
    std::int32_t between = setup_.operations_between;
    std::int32_t before = setup_.operations_before;
    if (checked(kValueChangeId)) {
        mode = Sim_Setup_Struct::value_change;
    } else if (!checked(kPartChangeId)) {
        between = number_in(kOpsBetweenId);
        // The test comes before the first assignment to setup_, so a count of 0 changes nothing
        // and the user can correct it.
        if (between < 1) {
            sim_info_message(this, sim_ops_between_low);
            return;
        }
        mode = Sim_Setup_Struct::by_operations;
        before = number_in(kOpsBeforeId);
    }
    setup_.mode = mode;
    setup_.operations_between = between;
    setup_.operations_before = before;
    // The texts are taken in every mode. A rule edit disabled for lack of resources still returns
    // the text it was given, so the stored rule is kept up to text_limit characters.
    setup_.setup_time = sim_cut(GetDlgItemText(kSetupTimeId), text_limit);
    setup_.labor_rule = sim_cut(GetDlgItemText(kRuleId), text_limit);
    setup_.description = sim_cut(GetDlgItemText(kDescriptionId), text_limit);
    TDialog::CmOk();
}

// ---- Sim_Breakdown_Dialog ----

Sim_Breakdown_Dialog::Sim_Breakdown_Dialog(Qx3_Project& project, Sim_Breakdown_Struct& breakdown,
                                           TWindow* parent)
    : Sim_Rule_Owner_Dialog(project, parent, kResourceId), breakdown_(breakdown) {
    on_command(kBusyTimeId, [this] { by_operations(false); });
    on_command(kAvailableTimeId, [this] { by_operations(false); });
    on_command(kOperationsId, [this] { by_operations(true); });
    // The percentage matters only when a set-up follows the repair, so its edit and label follow
    // the check box.
    on_command(kSetupRequiredId, [this] {
        const bool on = checked(kSetupRequiredId);
        EnableCtl(kPercentId, on);
        EnableCtl(kPercentLabelId, on);
    });
    on_command(kBetweenFunctionId, [this] { define_sim_function_for_item(*this, kBetweenId); });
    on_command(kRepairFunctionId, [this] { define_sim_function_for_item(*this, kRepairId); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// Breakdowns are spaced either by a count of operations or by a time, so enabling one group
// disables the other.
void Sim_Breakdown_Dialog::by_operations(bool on) {
    EnableCtl(kOpsBetweenId, on);
    EnableCtl(kOpsLabelId, on);
    for (const int id : {kBetweenLabelId, kBetweenId, kBetweenFunctionId}) {
        EnableCtl(id, !on);
    }
}

bool Sim_Breakdown_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    read_resources(kRuleLabelId);
    limit(kRuleId, text_limit);
    limit(kBetweenId, text_limit);
    limit(kRepairId, text_limit);
    limit(kOpsBetweenId, count_limit);
    limit(kPercentId, percent_limit);
    SetDlgItemText(kRuleId, breakdown_.labor_rule.c_str());
    SetDlgItemText(kBetweenId, breakdown_.down_time.c_str());
    SetDlgItemText(kRepairId, breakdown_.repair_time.c_str());
    SetDlgItemInt(kOpsBetweenId, static_cast<unsigned>(breakdown_.operations_between));
    const bool setup_after = breakdown_.setup_after != 0;
    set_checked(kSetupRequiredId, setup_after);
    SetDlgItemText(kPercentId, breakdown_.setup_pct_left.c_str());
    EnableCtl(kPercentId, setup_after);
    EnableCtl(kPercentLabelId, setup_after);
    // Setting a button from code is not relied on to run its handler, so the starting state is
    // made here and by_operations(true) is called directly below.
    EnableCtl(kOpsBetweenId, false);
    EnableCtl(kOpsLabelId, false);
    if (breakdown_.mode == Sim_Breakdown_Struct::busy_time) {
        set_checked(kBusyTimeId, true);
    } else if (breakdown_.mode == Sim_Breakdown_Struct::available_time) {
        set_checked(kAvailableTimeId, true);
    } else {
        set_checked(kOperationsId, true);
        by_operations(true);
    }
    return result;
}

void Sim_Breakdown_Dialog::CmOk() {
    const bool setup_after = checked(kSetupRequiredId);
    // With the box cleared, the stored percentage is kept and the edit is neither read nor
    // checked, so leftover text there cannot block OK.
    std::string percentage = breakdown_.setup_pct_left;
    if (setup_after) {
        percentage = sim_cut(GetDlgItemText(kPercentId), percent_limit);
        if (!valid_setup_percentage(percentage)) {
            message_box_ids(this, sim_setup_percentage, sim_warning_caption,
                            MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    breakdown_.setup_pct_left = percentage;
    breakdown_.down_time = sim_cut(GetDlgItemText(kBetweenId), text_limit);
    breakdown_.repair_time = sim_cut(GetDlgItemText(kRepairId), text_limit);
    breakdown_.labor_rule = sim_cut(GetDlgItemText(kRuleId), text_limit);
    breakdown_.setup_after = setup_after ? 1 : 0;
    // Busy time is tested first, then available time; with neither checked the mode is by
    // operations, matching the fallback in EvInitDialog.
    breakdown_.mode = checked(kBusyTimeId)        ? Sim_Breakdown_Struct::busy_time
                      : checked(kAvailableTimeId) ? Sim_Breakdown_Struct::available_time
                                                  : Sim_Breakdown_Struct::by_operations;
    // Unlike in the set-up dialog, this count is read in every mode. The disabled edit still holds
    // its number, so a stored 200 comes back as 200 when a time mode is chosen.
    breakdown_.operations_between = number_in(kOpsBetweenId);
    TDialog::CmOk();
}
