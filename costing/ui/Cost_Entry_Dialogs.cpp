/*
 * Runs the dialogs for entering cost data: a process's distributions and classes, an object's
 * rates, an object's use in a process, and a list of discrete values. The process dialog edits a
 * working copy and opens a parameter dialog on it for the chosen kind; its record changes only on
 * OK. The two object dialogs read their controls straight into the record on OK. The discrete
 * dialog differs: Create and Delete change the list at once, and shown_ translates list lines into
 * positions in that list.
 */
#include "costing/ui/Cost_Entry_Dialogs.h"

#include "costing/Cost_Text_Checks.h"
#include "costing/Qx3_Object_Data.h"
#include "costing/Qx3_Object_Use_Data.h"
#include "costing/Qx3_Process_Data.h"
#include "costing/ui/Cost_Distribution_Dialogs.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <QWidget>

#include <algorithm>
#include <sstream>

namespace {

constexpr int number_limit = 10;
// A new discrete value is cut to this length before it is checked, so the check never sees more
// than the edit's typing limit allows.
constexpr std::size_t number_read_limit = 10;
constexpr const char* no_item_selected = "No item selected.";

// The kind names shown, by code.
constexpr std::array<const char*, 6> kind_names = {"Constant", "Discrete", "Exponential",
                                                   "Normal",   "Triangle", "Uniform"};
constexpr std::int32_t kind_code_count = static_cast<std::int32_t>(kind_names.size());

// A code outside the table gives an empty name instead of an index past its end.
const char* shown_kind_name(std::int32_t code) {
    return code >= 0 && code < kind_code_count ? kind_names[static_cast<std::size_t>(code)] : "";
}

void show_info(TWindow* owner, const char* text) {
    MessageBox(owner, text, "Info", MB_OK | MB_ICONINFORMATION);
}

// A button that does not exist counts as unchecked, so the OK handlers then fall through to their
// last choice.
bool is_checked(const TDialog& dialog, int id) {
    const TButton* b = dialog.button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void check(TDialog& dialog, int id) {
    if (TButton* b = dialog.button(id)) {
        b->SetCheck(BF_CHECKED);
    }
}

// The summary rendering: six significant digits, no trailing zeros.
std::string summary_number(double value) {
    // A fresh stream has the default format: 2.50 shows as 2.5 and 1234567 as 1.23457e+06. The
    // summary can thus show fewer digits than the value has.
    std::ostringstream out;
    out << value;
    return out.str();
}

// The reading of an unchecked number field: the decimal number at its start, 0 for none.
double loose_number(const std::string& text) {
    // Leading blanks are skipped and reading stops where the number ends: "12.5 kg" gives 12.5, an
    // empty text gives 0. A number too large for a double fails to read and gives 0 too.
    std::istringstream in(text);
    double value = 0.0;
    if (!(in >> value)) {
        return 0.0;
    }
    return value;
}

} // namespace

// ---- Process_Cost_Dialog ----

const std::array<Process_Cost_Dialog::Quantity_Controls, 3>& Process_Cost_Dialog::quantities() {
    // The table is static because the constructor's handlers keep references to its rows; a local
    // table would leave them dangling. The quantity of a row also selects its entry in working_.
    static const std::array<Quantity_Controls, 3> table = {{
        {quantity_time, kTimeKindId, kTimeSummaryId, "Time"},
        {quantity_cost, kCostKindId, kCostSummaryId, "Cost"},
        {quantity_value, kValueKindId, kValueSummaryId, "Value"},
    }};
    return table;
}

Process_Cost_Dialog::Process_Cost_Dialog(const std::string& element_name, Qx3_Process_Data& record,
                                         TWindow* parent, const std::string& title)
    : TDialog(parent, kResourceId), name_(element_name), record_(record),
      title_(title.substr(0, title_limit)) {
    // These ids are matched to the table by position, so they must keep its order of time, cost,
    // value.
    const int set_ids[] = {kSetTimeId, kSetCostId, kSetValueId};
    for (std::size_t i = 0; i < quantities().size(); ++i) {
        const Quantity_Controls& q = quantities()[i];
        // q is a reference to a row of the static table, so it stays valid however late the
        // command comes.
        on_command(static_cast<unsigned>(set_ids[i]), [this, &q] { set_distribution(q); });
        on_notify(static_cast<unsigned>(q.kind_id), CBN_SELCHANGE, [this, &q] { show_summary(q); });
    }
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Process_Cost_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    if (!title_.empty()) {
        SetCaption(title_.c_str());
    }
    SetDlgItemText(kNameId, name_.c_str());
    // Kind, parameters and discrete values are copied into working_, and the parameter dialogs
    // change only that copy. Leaving without OK therefore drops whatever they accepted.
    for (const Quantity_Controls& q : quantities()) {
        Working& w = working_[q.quantity];
        w.kind = record_.kind(q.quantity);
        w.params = record_.params(q.quantity);
        w.discrete = record_.discrete_values(q.quantity);
        if (TComboBox* kinds = combo_box(q.kind_id)) {
            // Names are added in code order because chosen_kind takes the line index as the kind
            // code. The names are also alphabetical, so sorting them would give the same order.
            for (std::int32_t code = 0; code < kind_code_count; ++code) {
                kinds->AddString(shown_kind_name(code));
            }
            kinds->SetSelIndex(w.kind);
        }
        // The summary asks the combo box for its selection, so it has to come after the box is
        // filled and set.
        show_summary(q);
    }
    const std::int32_t activity = record_.activity_level();
    // Any activity code other than the two known ones checks the unknown button; the two groups
    // below work the same way.
    check(*this, activity == Qx3_Process_Data::primary     ? kPrimaryId
                 : activity == Qx3_Process_Data::secondary ? kSecondaryId
                                                           : kActivityUnknownId);
    const std::int32_t value = record_.value_class();
    check(*this, value == Qx3_Process_Data::value_adding       ? kValueAddingId
                 : value == Qx3_Process_Data::non_value_adding ? kNonValueAddingId
                                                               : kValueUnknownId);
    const std::int32_t discretion = record_.discretion();
    check(*this, discretion == Qx3_Process_Data::discretionary       ? kDiscretionaryId
                 : discretion == Qx3_Process_Data::non_discretionary ? kNonDiscretionaryId
                                                                     : kDiscretionUnknownId);
    return result;
}

// With no combo box or no selected line the working kind is kept. A code that has no line in the
// box can thus pass through the dialog without being turned into a different kind.
std::int32_t Process_Cost_Dialog::chosen_kind(const Quantity_Controls& q) const {
    const TComboBox* kinds = combo_box(q.kind_id);
    const int index = kinds == nullptr ? CB_ERR : kinds->GetSelIndex();
    return index < 0 ? working_[q.quantity].kind : index;
}

// The kind is passed in instead of read from working_, whose kind is brought up to date only on
// OK. That lets the text follow the combo box while the user is still choosing.
std::string Process_Cost_Dialog::summary(Qx3_Quantity quantity, std::int32_t kind) const {
    const Qx3_Dist_Params& p = working_[quantity].params;
    switch (kind) {
    case dist_constant:
        return " value: " + summary_number(p.constant);
    // A list of values has no short form, so the text names the button that opens it, which
    // differs by quantity.
    case dist_discrete:
        return quantity == quantity_time   ? " See 'Set Duration' \n"
               : quantity == quantity_cost ? " See 'Set Cost' \n"
                                           : " See 'Set Value' \n";
    case dist_exponential:
        return " lambda: " + summary_number(p.exp_lambda) +
               " min: " + summary_number(p.exp_minimum) + " max: " + summary_number(p.exp_maximum);
    case dist_normal:
        return " mean: " + summary_number(p.normal_mean) +
               " std dev: " + summary_number(p.normal_std_dev) +
               " min: " + summary_number(p.normal_minimum) +
               " max: " + summary_number(p.normal_maximum);
    case dist_triangle:
        return " mode: " + summary_number(p.triang_mode) +
               " ll: " + summary_number(p.triang_lower) + " ul: " + summary_number(p.triang_upper);
    case dist_uniform:
        return " ll: " + summary_number(p.uniform_lower) +
               " ul: " + summary_number(p.uniform_upper);
    default:
        return {};
    }
}

void Process_Cost_Dialog::show_summary(const Quantity_Controls& q) {
    SetDlgItemText(q.summary_id, summary(q.quantity, chosen_kind(q)).c_str());
}

// The kind comes from the combo box as it stands now, so the dialog opened fits the selection even
// before OK. The parameters of the other kinds stay in the working copy untouched.
void Process_Cost_Dialog::set_distribution(const Quantity_Controls& q) {
    const std::int32_t kind = chosen_kind(q);
    Working& w = working_[q.quantity];
    Qx3_Dist_Params& p = w.params;
    // For an element named Cut and the time row, the caption is "Cut Time Constant" or "Cut Time
    // Distribution Arguments".
    const std::string caption =
        name_ + " " + q.word + (kind == dist_constant ? " Constant" : " Distribution Arguments");
    // This points into caption, which must stay alive and unchanged while the dialogs below are
    // being built.
    const char* text = caption.c_str();
    std::unique_ptr<TDialog> dialog;
    switch (kind) {
    case dist_constant:
        dialog = std::make_unique<Constant_Dialog>(p.constant, this, text);
        break;
    case dist_discrete:
        // This dialog edits the working list directly. The record's own list is still out of reach
        // until OK in the process dialog.
        dialog = std::make_unique<Discrete_Dialog>(w.discrete, this, text);
        break;
    case dist_exponential:
        dialog =
            std::make_unique<Exp_Dialog>(p.exp_lambda, p.exp_minimum, p.exp_maximum, this, text);
        break;
    case dist_normal:
        // Here and in the triangle and uniform cases the arguments are plain doubles by reference,
        // so the compiler cannot notice a swap. Standard deviation goes before mean, and upper
        // before lower.
        dialog = std::make_unique<Normal_Dialog>(p.normal_std_dev, p.normal_mean, p.normal_minimum,
                                                 p.normal_maximum, this, text);
        break;
    case dist_triangle:
        dialog = std::make_unique<Triangle_Dialog>(p.triang_upper, p.triang_lower, p.triang_mode,
                                                   this, text);
        break;
    case dist_uniform:
        dialog = std::make_unique<Uniform_Dialog>(p.uniform_upper, p.uniform_lower, this, text);
        break;
    default:
        // A kind without a dialog leaves everything as it is, the summary included.
        return;
    }
    // The dialog has to run before the summary is rebuilt, as it writes its results into the
    // working copy the summary reads. How it was closed makes no difference: unchanged parameters
    // give the same text.
    run_and_delete_dialog(std::move(dialog));
    show_summary(q);
}

// The whole parameter set is stored, not just the part for the chosen kind. Someone who later
// switches back to another kind finds its earlier parameters again.
void Process_Cost_Dialog::CmOk() {
    for (const Quantity_Controls& q : quantities()) {
        Working& w = working_[q.quantity];
        w.kind = chosen_kind(q);
        record_.set_kind(q.quantity, w.kind);
        record_.params(q.quantity) = w.params;
        record_.discrete_values(q.quantity) = w.discrete;
    }
    // The unknown class is the fallback when neither named button is checked, so the unknown
    // button itself is never asked.
    record_.set_activity_level(is_checked(*this, kPrimaryId)     ? Qx3_Process_Data::primary
                               : is_checked(*this, kSecondaryId) ? Qx3_Process_Data::secondary
                                                                 : Qx3_Process_Data::unknown_class);
    record_.set_value_class(is_checked(*this, kValueAddingId) ? Qx3_Process_Data::value_adding
                            : is_checked(*this, kNonValueAddingId)
                                ? Qx3_Process_Data::non_value_adding
                                : Qx3_Process_Data::unknown_class);
    record_.set_discretion(is_checked(*this, kDiscretionaryId) ? Qx3_Process_Data::discretionary
                           : is_checked(*this, kNonDiscretionaryId)
                               ? Qx3_Process_Data::non_discretionary
                               : Qx3_Process_Data::unknown_class);
    // Closing comes last, once the record holds the new data.
    TDialog::CmOk();
}

// ---- Object_Cost_Dialog ----

Object_Cost_Dialog::Object_Cost_Dialog(const std::string& object_name, Qx3_Object_Data& record,
                                       TWindow* parent)
    : TDialog(parent, kResourceId), name_(object_name), record_(record) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Object_Cost_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    SetDlgItemText(kNameId, name_.c_str());
    // The values are copied for display; the record is touched again only in CmOk.
    const std::pair<int, double> fields[] = {{kCostPerTimeId, record_.cost_per_unit_time},
                                             {kCostPerUnitId, record_.cost_per_unit_consumed},
                                             {kValuePerUnitId, record_.value_per_unit_produced}};
    for (const auto& [id, value] : fields) {
        const std::string text = cost_fixed_text(value);
        // The limit goes in before the text, so that a long value fits when it is set.
        if (TEdit* box = edit(id)) {
            // A value wider than the typing limit is still shown whole.
            box->LimitText(std::max(number_limit, static_cast<int>(text.size())));
            box->SetText(text.c_str());
        }
    }
    return result;
}

// Fields are read without a check or message: a text with no number at its start is stored as 0.
// Each field that differs is written to the record on the way through the loop.
void Object_Cost_Dialog::CmOk() {
    const std::pair<int, double*> fields[] = {{kCostPerTimeId, &record_.cost_per_unit_time},
                                              {kCostPerUnitId, &record_.cost_per_unit_consumed},
                                              {kValuePerUnitId, &record_.value_per_unit_produced}};
    bool changed = false;
    for (const auto& [id, target] : fields) {
        const double value = loose_number(GetDlgItemText(id));
        // The comparison is exact, and an equal value is not written. It is also what decides the
        // result of the dialog.
        if (value != *target) {
            *target = value;
            changed = true;
        }
    }
    // OK with nothing altered ends as a cancel, so the result tells the caller whether the record
    // changed.
    CloseWindow(changed ? IDOK : IDCANCEL);
}

// ---- Object_Use_Cost_Dialog ----

Object_Use_Cost_Dialog::Object_Use_Cost_Dialog(const std::string& object_name,
                                               Qx3_Object_Use_Data& record, TWindow* parent)
    : TDialog(parent, kResourceId), name_(object_name), record_(record) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Object_Use_Cost_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    SetDlgItemText(kNameId, name_.c_str());
    if (TEdit* count = edit(kCountId)) {
        count->LimitText(count_limit);
        // The count is shown as an unsigned number, so a stored -1 appears as 4294967295.
        count->SetText(std::to_string(static_cast<std::uint32_t>(record_.count)).c_str());
    }
    // The role code is the index here, so the order input, control, output, mechanism must match
    // the codes. A role outside 0 to 3 checks no button and is kept from indexing past the array.
    const int roles[] = {kInputId, kControlId, kOutputId, kMechanismId};
    if (record_.role >= 0 && record_.role < 4) {
        check(*this, roles[record_.role]);
    }
    // Any basis other than per unit time is shown as per activation, and CmOk makes the same
    // choice when reading back.
    check(*this,
          record_.rate_basis == Qx3_Object_Use_Data::per_unit_time ? kPerTimeId : kPerActivationId);
    return result;
}

void Object_Use_Cost_Dialog::CmOk() {
    // The null means no success flag is asked for, so a text that is not a number brings no
    // message here.
    record_.count = static_cast<std::int32_t>(GetDlgItemInt(kCountId, nullptr));
    record_.rate_basis = is_checked(*this, kPerTimeId) ? Qx3_Object_Use_Data::per_unit_time
                                                       : Qx3_Object_Use_Data::per_activation;
    // Mechanism is what remains when none of the other three is checked; its own button is not
    // looked at.
    record_.role = is_checked(*this, kInputId)     ? Qx3_Object_Use_Data::role_input
                   : is_checked(*this, kControlId) ? Qx3_Object_Use_Data::role_control
                   : is_checked(*this, kOutputId)  ? Qx3_Object_Use_Data::role_output
                                                   : Qx3_Object_Use_Data::role_mechanism;
    TDialog::CmOk();
}

// ---- Discrete_Dialog ----

Discrete_Dialog::Discrete_Dialog(std::vector<double>& values, TWindow* parent, const char* caption)
    : TDialog(parent, kResourceId), values_(values), caption_(caption != nullptr ? caption : "") {
    on_command(kCreateId, [this] { create(); });
    on_command(kDeleteId, [this] { remove(); });
    // The Enter key gets its own handler so that it can add the typed value while the cursor is in
    // the value edit.
    on_message(WM_ENTER_KEY, [this](WPARAM, LPARAM) { return enter_key(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Discrete_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    SetCaption(caption_.c_str());
    if (TEdit* value = edit(kValueId)) {
        value->LimitText(number_limit);
    }
    // This fills the list box and shown_ together; create and remove depend on shown_ matching the
    // lines on screen.
    refill();
    FocusCtl(kValueId);
    return result;
}

std::string Discrete_Dialog::line_text(double value) {
    const std::string fixed = cost_fixed_text(value);
    // The text is cut at the first character that is neither a digit nor a point. A text made up
    // of those alone is used whole, and one that starts with something else gives an empty line.
    const std::size_t end = fixed.find_first_not_of("0123456789.");
    return end == std::string::npos ? fixed : fixed.substr(0, end);
}

// Only values above 0 are listed, as the list shows the values a distribution can draw; the
// others keep their places in the caller's list, so each line knows the value it stands for.
void Discrete_Dialog::refill() {
    shown_.clear();
    TListBox* list = list_box(kListId);
    if (list != nullptr) {
        list->ClearList();
    }
    // For the values 0, 3, 0, 5 shown_ becomes 1, 3: the second line stands for position 3. The
    // positions are recorded even without a list box, and they hold only until values_ changes, so
    // each change must be followed by a refill.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (values_[i] > 0.0) {
            shown_.push_back(i);
            if (list != nullptr) {
                list->AddString(line_text(values_[i]).c_str());
            }
        }
    }
}

// A new value goes in front of the selected line's value. With 0, 3, 0, 5 and the second line
// selected, 4 is inserted at position 3 and gives 0, 3, 0, 4, 5. With nothing selected it goes to
// position 0, ahead of unlisted values too.
void Discrete_Dialog::create() {
    const std::string text = GetDlgItemText(kValueId).substr(0, number_read_limit);
    // The present values are passed along so the new one can be judged against them. On a refusal
    // the list and the typed text stay as they are.
    const Cost_Text_Check checked = check_new_discrete_value(text, values_);
    if (checked.code != 0) {
        show_info(this, checked.message);
        return;
    }
    TListBox* list = list_box(kListId);
    const int line = list == nullptr ? LB_ERR : list->GetSelIndex();
    const std::size_t at =
        line >= 0 && static_cast<std::size_t>(line) < shown_.size() ? shown_[line] : 0;
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(at), checked.value);
    refill();
    // The position is looked up after the refill because line numbers may have moved. In the
    // example shown_ is now 1, 3, 4, so position 3 is the second line, and the next value would go
    // in front of the one just added.
    const auto found = std::find(shown_.begin(), shown_.end(), at);
    if (list != nullptr && found != shown_.end()) {
        list->SetSelIndex(static_cast<int>(found - shown_.begin()));
    }
    // Focus returns to the edit with its text selected, so typing the next value replaces the last
    // one.
    if (TEdit* value = edit(kValueId)) {
        value->SetFocus();
        value->SelectAll();
        value->ClearModify();
    }
}

void Discrete_Dialog::remove() {
    TListBox* list = list_box(kListId);
    const int line = list == nullptr ? LB_ERR : list->GetSelIndex();
    // Passing this test also proves that list is not null, since a missing list box gives a
    // negative line. The uses of list further down rely on it.
    if (line < 0 || static_cast<std::size_t>(line) >= shown_.size()) {
        show_info(this, no_item_selected);
        return;
    }
    // The line must be translated through shown_ before the refill rebuilds it. For 0, 3, 0, 5 and
    // the second line, position 3 is erased, which is the 5, and the unlisted zeros stay.
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(shown_[line]));
    refill();
    if (!shown_.empty()) {
        // The selection moves to the line above, or stays on the first, so repeated deleting works
        // upwards. An empty list has no line to select.
        list->SetSelIndex(line > 0 ? line - 1 : 0);
        list->SetFocus();
    }
}

// The result says whether the key was used up: 0 when the focus is elsewhere or a widget is
// missing, 1 when the value edit had it.
LRESULT Discrete_Dialog::enter_key() {
    const TEdit* value = edit(kValueId);
    if (value == nullptr || widget() == nullptr || value->widget() == nullptr ||
        widget()->focusWidget() != value->widget()) {
        return 0;
    }
    // The key counts as handled even if create refuses the text, since its message has already
    // answered the user.
    create();
    return 1;
}
