/*
 * Lets the user edit the numbers of one distribution, with a single base class doing the work and
 * five small classes supplying the field lists. Opening the dialog copies the callers' values into
 * the edits; OK reads the texts back, checks them and writes through the stored pointers only at
 * the end. The values pointed to must therefore outlive the dialog. The order of a field list
 * matters: it sets the order of the checks and, where limits are compared, which two fields are
 * meant.
 */
#include "costing/ui/Cost_Distribution_Dialogs.h"

#include "costing/Cost_Text_Checks.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Help_Topic.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int edit_limit = 10;
constexpr std::size_t read_limit = 14;

void show_info(TWindow* owner, const char* text) {
    MessageBox(owner, text, "Info", MB_OK | MB_ICONINFORMATION);
}

} // namespace

Cost_Distribution_Dialog::Cost_Distribution_Dialog(TWindow* parent, int resource_id,
                                                   const char* caption,
                                                   std::vector<Cost_Field> fields,
                                                   unsigned help_topic, bool check_all,
                                                   bool compare_limits)
    : TDialog(parent, resource_id), caption_(caption != nullptr ? caption : ""),
      fields_(std::move(fields)), check_all_(check_all), compare_limits_(compare_limits) {
    // The topic is captured by value, since the constructor's parameter is gone when the help
    // command arrives.
    on_command(CM_HELP, [this, help_topic] { show_help_topic(this, help_topic); });
}

bool Cost_Distribution_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    SetCaption(caption_.c_str());
    for (const Cost_Field& field : fields_) {
        // A value wider than the typing limit is still shown whole.
        const std::string text = cost_fixed_text(*field.value);
        // The limit is raised before the text is set: a text of 12 characters gets a limit of 12,
        // a text of 4 keeps the limit of 10.
        if (TEdit* box = edit(field.edit_id)) {
            box->LimitText(std::max(edit_limit, static_cast<int>(text.size())));
        }
        SetDlgItemText(field.edit_id, text.c_str());
    }
    return true;
}

// Checked numbers are collected first and stored last, so a refusal leaves the caller's values as
// they were, even those of fields that had passed.
void Cost_Distribution_Dialog::CmOk() {
    std::vector<double> accepted;
    bool refused = false;
    for (const Cost_Field& field : fields_) {
        const std::string text = GetDlgItemText(field.edit_id).substr(0, read_limit);
        const Cost_Text_Check check = check_value_text(text, field.allow_zero);
        if (check.code != 0) {
            show_info(this, check.message);
            refused = true;
            if (!check_all_) {
                return;
            }
            // A refused field adds nothing to accepted, which then no longer lines up with
            // fields_. The return on refused below must stay ahead of any use by index.
            continue;
        }
        accepted.push_back(check.value);
    }
    if (refused) {
        return;
    }
    // Equal limits are refused as well: 5 and 5 fail, 5 and 3 pass. Written as a negated
    // comparison, it would also refuse a NaN.
    if (compare_limits_ && accepted.size() >= 2 && !(accepted[0] > accepted[1])) {
        show_info(this, limits_message);
        return;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        *fields_[i].value = accepted[i];
    }
    CloseWindow(IDOK);
}

Constant_Dialog::Constant_Dialog(double& value, TWindow* parent, const char* caption)
    : Cost_Distribution_Dialog(parent, kResourceId, caption, {{582, &value, true}}, 2306, false,
                               false) {}

Normal_Dialog::Normal_Dialog(double& std_dev, double& mean, double& minimum, double& maximum,
                             TWindow* parent, const char* caption)
    : Cost_Distribution_Dialog(parent, kResourceId, caption,
                               {{794, &std_dev, false},
                                {795, &mean, false},
                                {779, &minimum, true},
                                {785, &maximum, false}},
                               2307, false, false) {}

// Upper must come first and lower second, because the limit comparison looks at the first two
// fields by position. The mode is outside that comparison.
Triangle_Dialog::Triangle_Dialog(double& upper, double& lower, double& mode, TWindow* parent,
                                 const char* caption)
    : Cost_Distribution_Dialog(parent, kResourceId, caption,
                               {{797, &upper, false}, {798, &lower, true}, {796, &mode, false}},
                               2308, false, true) {}

Uniform_Dialog::Uniform_Dialog(double& upper, double& lower, TWindow* parent, const char* caption)
    : Cost_Distribution_Dialog(parent, kResourceId, caption,
                               {{797, &upper, false}, {798, &lower, true}}, 2309, false, true) {}

// This is the one dialog here that checks on after a refusal, so three bad texts bring three
// messages.
Exp_Dialog::Exp_Dialog(double& lambda, double& minimum, double& maximum, TWindow* parent,
                       const char* caption)
    : Cost_Distribution_Dialog(
          parent, kResourceId, caption,
          {{799, &lambda, false}, {779, &minimum, true}, {785, &maximum, false}}, 2310, true,
          false) {}
