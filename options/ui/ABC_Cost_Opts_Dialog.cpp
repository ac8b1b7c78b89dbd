/*
 * Edits the default cost distributions and classifications for new processes. EvInitDialog copies
 * the live record into working_, one entry per function, and fills the controls; set_parameters
 * lets a sub-dialog change that copy, and show_summary renders it again. CmOk is the only place
 * that writes to the record. The table from functions() drives all these loops and ties each
 * function to its controls, while member, kind_field and discrete_field find the function's place
 * in the record.
 */
#include "options/ui/ABC_Cost_Opts_Dialog.h"

#include "costing/ui/Cost_Distribution_Dialogs.h"
#include "costing/ui/Cost_Entry_Dialogs.h"
#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_ABC_Cost_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>
#include <sstream>

namespace {

// The position of a name is its kind number: the selected index is compared with the kind
// constants of UI3_ABC_Cost_Options and stored in the record. The order here must therefore match
// those constants, and the combo box must keep the order of insertion.
constexpr std::array<const char*, 6> kKindNames = {"Constant", "Discrete", "Exponential",
                                                   "Normal",   "Triangle", "Uniform"};
constexpr int kKindCount = static_cast<int>(kKindNames.size());

// The summary labels, each with its blanks.
constexpr const char* kValueLabel = " value: ";
constexpr const char* kStdDevLabel = " std dev: ";
constexpr const char* kMeanLabel = " mean: ";
constexpr const char* kUpperLabel = " ul: ";
constexpr const char* kLowerLabel = " ll: ";
constexpr const char* kModeLabel = " mode: ";
constexpr const char* kLambdaLabel = " lambda: ";
constexpr const char* kMaxLabel = " max: ";
constexpr const char* kMinLabel = " min: ";

// The stream's default rendering of a double: six significant digits, "0" for zero.
std::string number(double value) {
    std::ostringstream out;
    // For example, 2.50 shows as "2.5" and 1234567 as "1.23457e+06"; only the display is rounded,
    // the working value keeps its full precision.
    out << value;
    return out.str();
}

// The triplet member of a function.
double& member(UI3_Cost_Triplet& triplet, ABC_Cost_Opts_Dialog::Function function) {
    // The cost case leaves the switch for the final return, so every path yields a reference.
    // Callers both read and assign through it, which lets loading and storing share one mapping.
    switch (function) {
    case ABC_Cost_Opts_Dialog::time_function:
        return triplet.time;
    case ABC_Cost_Opts_Dialog::value_function:
        return triplet.value;
    case ABC_Cost_Opts_Dialog::cost_function:
        break;
    }
    return triplet.cost;
}

// Returns a reference into the record, so an assignment in CmOk changes the live setting at once.
std::int32_t& kind_field(UI3_ABC_Cost_Options& record, ABC_Cost_Opts_Dialog::Function function) {
    switch (function) {
    case ABC_Cost_Opts_Dialog::time_function:
        return record.time_function;
    case ABC_Cost_Opts_Dialog::value_function:
        return record.value_function;
    case ABC_Cost_Opts_Dialog::cost_function:
        break;
    }
    return record.cost_function;
}

// Discrete values are a list per function rather than a triplet, so they need their own lookup
// beside member().
std::vector<double>& discrete_field(UI3_ABC_Cost_Options& record,
                                    ABC_Cost_Opts_Dialog::Function function) {
    switch (function) {
    case ABC_Cost_Opts_Dialog::time_function:
        return record.time_discrete_values;
    case ABC_Cost_Opts_Dialog::value_function:
        return record.value_discrete_values;
    case ABC_Cost_Opts_Dialog::cost_function:
        break;
    }
    return record.cost_discrete_values;
}

} // namespace

const std::array<ABC_Cost_Opts_Dialog::Function_Controls, 3>& ABC_Cost_Opts_Dialog::functions() {
    // Static, because the handlers set up in the constructor keep references to these rows. The
    // rows run time, cost, value, unlike the enum, so working_ must be indexed by the row's
    // function and never by its position here.
    static const std::array<Function_Controls, 3> table = {{
        {time_function, kTimeKindId, kTimeSummaryId, kSetTimeId, "Duration", 6952, 6951},
        {cost_function, kCostKindId, kCostSummaryId, kSetCostId, "Cost", 6954, 6953},
        {value_function, kValueKindId, kValueSummaryId, kSetValueId, "Value", 6956, 6955},
    }};
    return table;
}

// Binds to the live record without copying it, so that record must outlive the dialog. Each row
// gets two handlers: its button opens the parameters and a new choice of kind refreshes the
// summary.
ABC_Cost_Opts_Dialog::ABC_Cost_Opts_Dialog(TWindow* parent)
    : TDialog(parent, kResourceId), record_(user_options().cost_options()) {
    for (const Function_Controls& f : functions()) {
        on_command(static_cast<unsigned>(f.set_id), [this, &f] { set_parameters(f); });
        on_notify(static_cast<unsigned>(f.kind_id), CBN_SELCHANGE, [this, &f] { show_summary(f); });
    }
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool ABC_Cost_Opts_Dialog::checked(int id) const {
    const TButton* b = button(id);
    // A missing button counts as not checked, so in CmOk a group without its controls falls
    // through to unknown_class.
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void ABC_Cost_Opts_Dialog::check(int id) {
    if (TButton* b = button(id)) {
        b->SetCheck(BF_CHECKED);
    }
}

bool ABC_Cost_Opts_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    for (const Function_Controls& f : functions()) {
        const Function fn = f.function;
        // The parameters of all kinds are loaded, not just those of the chosen one, so the user
        // can switch between kinds without losing what was entered for another.
        Working& w = working_[fn];
        w.constant = member(record_.constant_value, fn);
        w.normal_std_dev = member(record_.normal_std_dev, fn);
        w.normal_mean = member(record_.normal_mean, fn);
        w.normal_minimum = member(record_.normal_minimum, fn);
        w.normal_maximum = member(record_.normal_maximum, fn);
        w.uniform_upper = member(record_.uniform_upper, fn);
        w.uniform_lower = member(record_.uniform_lower, fn);
        w.triangle_upper = member(record_.triangle_upper, fn);
        w.triangle_lower = member(record_.triangle_lower, fn);
        w.triangle_mode = member(record_.triangle_mode, fn);
        w.exp_lambda = member(record_.exp_lambda, fn);
        w.exp_minimum = member(record_.exp_minimum, fn);
        w.exp_maximum = member(record_.exp_maximum, fn);
        w.spare_1 = member(record_.spare_values_1, fn);
        w.spare_2 = member(record_.spare_values_2, fn);
        w.discrete = discrete_field(record_, fn);
        if (TComboBox* kinds = combo_box(f.kind_id)) {
            for (const char* name : kKindNames) {
                kinds->AddString(name);
            }
            kinds->SetSelIndex(kind_field(record_, fn));
        }
        // Must follow SetSelIndex, because the summary takes its kind from the combo box and not
        // from the record.
        show_summary(f);
    }
    const std::int32_t priority = record_.process_priority;
    // Any value other than 0 and 1 checks the unknown button. A stored 9 thus shows as unknown and
    // becomes 6 if the user presses OK without choosing another. The two groups below work the
    // same way with 2 and 3, and 4 and 5.
    check(priority == 0 ? kPrimaryId : priority == 1 ? kSecondaryId : kPriorityUnknownId);
    const std::int32_t value = record_.process_value_class;
    check(value == 2 ? kValueAddingId : value == 3 ? kNonValueAddingId : kValueUnknownId);
    const std::int32_t discretion = record_.process_discretion;
    check(discretion == 4   ? kDiscretionaryId
          : discretion == 5 ? kNonDiscretionaryId
                            : kDiscretionUnknownId);
    return result;
}

std::int32_t ABC_Cost_Opts_Dialog::selected_kind(const Function_Controls& f) const {
    const TComboBox* kinds = combo_box(f.kind_id);
    // A missing combo box reads as -1, like one with no selection; summary, set_parameters and
    // CmOk each handle that value.
    return kinds == nullptr ? -1 : kinds->GetSelIndex();
}

// Takes the kind as an argument and reads working_, so it shows edits not yet confirmed by OK. A
// uniform kind with limits 1 and 3 gives " ll: 1 ul: 3".
std::string ABC_Cost_Opts_Dialog::summary(Function function, std::int32_t kind) const {
    const Working& w = working_[function];
    switch (kind) {
    case UI3_ABC_Cost_Options::constant:
        return kValueLabel + number(w.constant);
    case UI3_ABC_Cost_Options::discrete:
        // The list itself is not spelled out; the text points to the button that opens it.
        return function == time_function   ? " See 'Set Duration' "
               : function == cost_function ? " See 'Set Cost' "
                                           : " See 'Set Value' ";
    case UI3_ABC_Cost_Options::exponential:
        return kLambdaLabel + number(w.exp_lambda) + kMinLabel + number(w.exp_minimum) + kMaxLabel +
               number(w.exp_maximum);
    case UI3_ABC_Cost_Options::normal:
        return kMeanLabel + number(w.normal_mean) + kStdDevLabel + number(w.normal_std_dev) +
               kMinLabel + number(w.normal_minimum) + kMaxLabel + number(w.normal_maximum);
    case UI3_ABC_Cost_Options::triangle:
        return kModeLabel + number(w.triangle_mode) + kLowerLabel + number(w.triangle_lower) +
               kUpperLabel + number(w.triangle_upper);
    case UI3_ABC_Cost_Options::uniform:
        return kLowerLabel + number(w.uniform_lower) + kUpperLabel + number(w.uniform_upper);
    // Without a valid kind the summary is blank, which also clears the text of an earlier kind.
    default:
        return {};
    }
}

void ABC_Cost_Opts_Dialog::show_summary(const Function_Controls& f) {
    SetDlgItemText(f.summary_id, summary(f.function, selected_kind(f)).c_str());
}

// Opens the dialog that fits the kind now selected, which may differ from the kind in the record
// until OK is pressed.
void ABC_Cost_Opts_Dialog::set_parameters(const Function_Controls& f) {
    const std::int32_t kind = selected_kind(f);
    Working& w = working_[f.function];
    // The caption string is a named local because the dialog receives only a pointer to its
    // characters; it has to live until the dialog has run.
    const std::string caption = res_std_string(
        kind == UI3_ABC_Cost_Options::constant ? f.constant_caption : f.arguments_caption);
    const char* text = caption.c_str();
    std::unique_ptr<TDialog> dialog;
    switch (kind) {
    case UI3_ABC_Cost_Options::constant:
        dialog = std::make_unique<Constant_Dialog>(w.constant, this, text);
        break;
    case UI3_ABC_Cost_Options::discrete:
        dialog = std::make_unique<Discrete_Dialog>(w.discrete, this, text);
        break;
    case UI3_ABC_Cost_Options::exponential:
        dialog =
            std::make_unique<Exp_Dialog>(w.exp_lambda, w.exp_minimum, w.exp_maximum, this, text);
        break;
    case UI3_ABC_Cost_Options::normal:
        dialog = std::make_unique<Normal_Dialog>(w.normal_std_dev, w.normal_mean, w.normal_minimum,
                                                 w.normal_maximum, this, text);
        break;
    case UI3_ABC_Cost_Options::triangle:
        dialog = std::make_unique<Triangle_Dialog>(w.triangle_upper, w.triangle_lower,
                                                   w.triangle_mode, this, text);
        break;
    case UI3_ABC_Cost_Options::uniform:
        dialog = std::make_unique<Uniform_Dialog>(w.uniform_upper, w.uniform_lower, this, text);
        break;
    default:
        // With no valid kind there is nothing to edit, so the button does nothing.
        return;
    }
    run_and_delete_dialog(std::move(dialog));
    // Run after the dialog has finished, so the text picks up the values it changed.
    show_summary(f);
}

// Copies the working parameters of each function back, then derives the three classifications from
// the buttons, and closes last so that the record is complete when the caller regains control.
void ABC_Cost_Opts_Dialog::CmOk() {
    for (const Function_Controls& f : functions()) {
        const Function fn = f.function;
        const std::int32_t kind = selected_kind(f);
        // With no selection the index is -1, and the record keeps the kind it had.
        if (kind >= 0 && kind < kKindCount) {
            kind_field(record_, fn) = kind;
        }
        const Working& w = working_[fn];
        // Mirrors the list in EvInitDialog line for line; a field added to Working must appear in
        // both, or its edits are lost or its stored value is overwritten with 0.
        member(record_.constant_value, fn) = w.constant;
        member(record_.normal_std_dev, fn) = w.normal_std_dev;
        member(record_.normal_mean, fn) = w.normal_mean;
        member(record_.normal_minimum, fn) = w.normal_minimum;
        member(record_.normal_maximum, fn) = w.normal_maximum;
        member(record_.uniform_upper, fn) = w.uniform_upper;
        member(record_.uniform_lower, fn) = w.uniform_lower;
        member(record_.triangle_upper, fn) = w.triangle_upper;
        member(record_.triangle_lower, fn) = w.triangle_lower;
        member(record_.triangle_mode, fn) = w.triangle_mode;
        member(record_.exp_lambda, fn) = w.exp_lambda;
        member(record_.exp_minimum, fn) = w.exp_minimum;
        member(record_.exp_maximum, fn) = w.exp_maximum;
        // No control here edits the spare values; they return to the record as they were loaded.
        member(record_.spare_values_1, fn) = w.spare_1;
        member(record_.spare_values_2, fn) = w.spare_2;
        discrete_field(record_, fn) = w.discrete;
    }
    // The inverse of the choice in EvInitDialog: the codes must agree in both places, and anything
    // but the first two buttons is stored as unknown_class.
    record_.process_priority = checked(kPrimaryId) ? 0 : checked(kSecondaryId) ? 1 : unknown_class;
    record_.process_value_class = checked(kValueAddingId)      ? 2
                                  : checked(kNonValueAddingId) ? 3
                                                               : unknown_class;
    record_.process_discretion = checked(kDiscretionaryId)      ? 4
                                 : checked(kNonDiscretionaryId) ? 5
                                                                : unknown_class;
    CloseWindow(IDOK);
}
