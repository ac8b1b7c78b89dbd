/*
 * Edits the simulation defaults in the user options through several dialogs on one base, which
 * keeps a reference to the record and does the shared reading, limiting and messaging. Each
 * EvInitDialog runs the base version first and then fills and greys controls from the record; each
 * CmOk reads the controls back and ends with IDOK. Where a usable number or text is required, CmOk
 * shows a message and returns, which leaves the dialog open. The dedicated dialog edits its setup
 * and breakdown rules through working structs, and the queue dialog opens a delay dialog on the
 * same record.
 */
#include "options/ui/Sim_Opts_Dialogs.h"

#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_Sim_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Setup_Struct.h"
#include "simulation/ui/Icon_Select_Dialog.h"
#include "simulation/ui/Sim_Function_Dialog.h"
#include "simulation/ui/Sim_Setup_Dialogs.h"

#include <climits>
#include <string>
#include <tuple>

namespace {

// All text bound for the record passes through here, from fields by way of text_in and from the
// rules structs directly, so no string stored here exceeds stored_text_limit.
std::string cut(std::string text) {
    if (text.size() > sim_opts::stored_text_limit) {
        text.resize(sim_opts::stored_text_limit);
    }
    return text;
}

} // namespace

// ---- Sim_Opts_Base_Dialog ----

Sim_Opts_Base_Dialog::Sim_Opts_Base_Dialog(UI3_Sim_Options& record, TWindow* parent,
                                           int resource_id, unsigned help_context)
    : TDialog(parent, resource_id), record_(record) {
    on_command(res_button::help, [this, help_context] { show_help_topic(this, help_context); });
}

bool Sim_Opts_Base_Dialog::checked(int id) const {
    const TButton* b = button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void Sim_Opts_Base_Dialog::set_checked(int id, bool on) {
    if (TButton* b = button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

void Sim_Opts_Base_Dialog::limit(int id, int chars) {
    if (TEdit* e = edit(id)) {
        e->LimitText(chars);
    }
}

// Returns 0 to INT32_MAX, never a negative number. Text that does not translate and values above
// the range both give 0: 2147483647 is kept, 2147483648 becomes 0. A caller that needs at least 1
// can so refuse all bad input with one comparison.
std::int32_t Sim_Opts_Base_Dialog::number_in(int id) const {
    bool translated = false;
    const unsigned value = GetDlgItemInt(id, &translated);
    if (!translated || value > static_cast<unsigned>(INT32_MAX)) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

std::string Sim_Opts_Base_Dialog::text_in(int id) const {
    return cut(GetDlgItemText(id));
}

// Shows a fixed alias and greys the field. No CmOk here reads it, so the alias never reaches the
// record.
void Sim_Opts_Base_Dialog::show_default_alias() {
    limit(sim_opts::alias_id, sim_opts::number_limit);
    SetDlgItemText(sim_opts::alias_id, sim_opts::alias_text);
    EnableCtl(sim_opts::alias_id, false);
}

void Sim_Opts_Base_Dialog::info(unsigned text_id) {
    message_box_ids(this, text_id, res_caption::info, MB_OK | MB_ICONINFORMATION);
}

// ---- Sim_Entity_Opts_Dialog ----

Sim_Entity_Opts_Dialog::Sim_Entity_Opts_Dialog(TWindow* parent)
    : Sim_Opts_Base_Dialog(user_options().sim_options(), parent, kResourceId, kHelpContext) {
    on_command(kActiveId, [this] { arrival_mode_clicked(); });
    on_command(kPassiveId, [this] { arrival_mode_clicked(); });
    on_command(kTimeFunctionId, [this] { define_sim_function_for_item(*this, kArrivalTimeId); });
    on_command(kBatchFunctionId, [this] { define_sim_function_for_item(*this, kBatchSizeId); });
}

bool Sim_Entity_Opts_Dialog::EvInitDialog() {
    const bool result = Sim_Opts_Base_Dialog::EvInitDialog();
    show_default_alias();
    limit(kArrivalTimeId, sim_opts::text_limit);
    limit(kBatchSizeId, sim_opts::text_limit);
    SetDlgItemText(kArrivalTimeId, record_.entity_arrival_time.c_str());
    SetDlgItemText(kBatchSizeId, record_.entity_batch_size.c_str());
    for (const int id :
         {kSetArrivalId, kAttributesId, sim_opts::icon_id, kArrivalLabelId, kArrivalPointId}) {
        EnableCtl(id, false);
    }
    set_checked(kActiveId, record_.entity_active);
    set_checked(kPassiveId, !record_.entity_active);
    // Reads the button, not the record, so it has to come after the two set_checked calls.
    enable_arrival_time();
    return result;
}

void Sim_Entity_Opts_Dialog::arrival_mode_clicked() {
    record_.entity_active = checked(kActiveId);
    enable_arrival_time();
}

// Greys the time label, field and function button together unless arrival is active; the batch
// size stays usable in both modes.
void Sim_Entity_Opts_Dialog::enable_arrival_time() {
    const bool active = checked(kActiveId);
    for (const int id : {kTimeLabelId, kArrivalTimeId, kTimeFunctionId}) {
        EnableCtl(id, active);
    }
}

void Sim_Entity_Opts_Dialog::CmOk() {
    record_.entity_batch_size = text_in(kBatchSizeId);
    // Read in passive mode too: the greyed field keeps its text, so the time survives a switch to
    // passive.
    record_.entity_arrival_time = text_in(kArrivalTimeId);
    record_.entity_active = checked(kActiveId);
    CloseWindow(IDOK);
}

// ---- Sim_Dedicated_Opts_Dialog ----

Sim_Dedicated_Opts_Dialog::Sim_Dedicated_Opts_Dialog(Qx3_Project& project, TWindow* parent)
    : Sim_Opts_Base_Dialog(user_options().sim_options(), parent, kResourceId, kHelpContext),
      project_(project), setup_(std::make_unique<Sim_Setup_Struct>()),
      breakdown_(std::make_unique<Sim_Breakdown_Struct>()) {
    // The rules dialogs work on these structs, so the record can stay untouched unless they end
    // with IDOK. A field loaded here needs its counterpart in edit_setup or edit_breakdown, or its
    // change would be lost.
    setup_->mode = record_.setup_kind;
    setup_->operations_before = record_.setup_ops_before_first;
    setup_->operations_between = record_.setup_ops_between;
    setup_->description = record_.setup_description;
    setup_->labor_rule = record_.setup_resource_rule;
    setup_->setup_time = record_.setup_time;
    breakdown_->mode = record_.breakdown_condition;
    breakdown_->setup_after = record_.breakdown_setup_required;
    breakdown_->operations_between = record_.breakdown_ops_between;
    breakdown_->setup_pct_left = record_.breakdown_life_used;
    breakdown_->down_time = record_.breakdown_time_between;
    breakdown_->repair_time = record_.breakdown_repair_time;
    breakdown_->labor_rule = record_.breakdown_repair_rule;
    on_command(kNeedsSetupId, [this] { EnableCtl(kSetupRulesId, checked(kNeedsSetupId)); });
    on_command(kBreakdownsId, [this] { EnableCtl(kBreakdownRulesId, checked(kBreakdownsId)); });
    on_command(kCostFunctionId, [this] { define_sim_function_for_item(*this, kCostId); });
    on_command(kSetupRulesId, [this] { edit_setup(); });
    on_command(kBreakdownRulesId, [this] { edit_breakdown(); });
}

// Defined where both struct types are complete, because unique_ptr needs the full type to delete
// its object.
Sim_Dedicated_Opts_Dialog::~Sim_Dedicated_Opts_Dialog() = default;

bool Sim_Dedicated_Opts_Dialog::EvInitDialog() {
    const bool result = Sim_Opts_Base_Dialog::EvInitDialog();
    show_default_alias();
    for (const int id : {kBatchSizeId, kQuantityId, kBufferSizeId}) {
        limit(id, sim_opts::number_limit);
    }
    limit(kCostId, sim_opts::text_limit);
    SetDlgItemInt(kQuantityId, static_cast<unsigned>(record_.location_quantity));
    SetDlgItemInt(kBufferSizeId, static_cast<unsigned>(record_.location_buffer_size));
    SetDlgItemInt(kBatchSizeId, static_cast<unsigned>(record_.location_batch_size));
    SetDlgItemText(kCostId, record_.location_cost.c_str());
    for (const int id : {kDedicatedBufferId, kSharedBufferId, sim_opts::icon_id}) {
        EnableCtl(id, false);
    }
    // The buffer choice is fixed: the other two buttons are greyed above, and CmOk reads none of
    // the three.
    set_checked(kNoBufferId, true);
    // The record keeps this as a number, and only 1 counts as yes: a 2 would show a clear box, and
    // OK would then write 0.
    const bool setup = record_.location_needs_setup == 1;
    set_checked(kNeedsSetupId, setup);
    EnableCtl(kSetupRulesId, setup);
    const bool breakdowns = record_.location_allow_breakdowns == 1;
    set_checked(kBreakdownsId, breakdowns);
    EnableCtl(kBreakdownRulesId, breakdowns);
    return result;
}

// Copies the rules into the record as soon as the rules dialog ends with IDOK; CmOk does not write
// them. Texts are cut on the way, while the working struct keeps them whole for the next opening.
void Sim_Dedicated_Opts_Dialog::edit_setup() {
    if (run_and_delete_dialog(std::make_unique<Sim_Setup_Dialog>(project_, *setup_, this)) !=
        IDOK) {
        return;
    }
    record_.setup_kind = setup_->mode;
    record_.setup_ops_before_first = setup_->operations_before;
    record_.setup_ops_between = setup_->operations_between;
    record_.setup_description = cut(setup_->description);
    record_.setup_resource_rule = cut(setup_->labor_rule);
    record_.setup_time = cut(setup_->setup_time);
}

// Struct and record use different names: setup_pct_left goes to breakdown_life_used, and down_time
// to breakdown_time_between. The pairs must match those in the constructor, or the next dialog
// would load values into the wrong fields.
void Sim_Dedicated_Opts_Dialog::edit_breakdown() {
    if (run_and_delete_dialog(
            std::make_unique<Sim_Breakdown_Dialog>(project_, *breakdown_, this)) != IDOK) {
        return;
    }
    record_.breakdown_condition = breakdown_->mode;
    record_.breakdown_setup_required = breakdown_->setup_after;
    record_.breakdown_ops_between = breakdown_->operations_between;
    record_.breakdown_life_used = cut(breakdown_->setup_pct_left);
    record_.breakdown_time_between = cut(breakdown_->down_time);
    record_.breakdown_repair_time = cut(breakdown_->repair_time);
    record_.breakdown_repair_rule = cut(breakdown_->labor_rule);
}

void Sim_Dedicated_Opts_Dialog::CmOk() {
    // Both numbers are tested before the first store, so a refused entry changes nothing in the
    // record. With 0 in both fields only the batch size message appears.
    const std::int32_t batch = number_in(kBatchSizeId);
    const std::int32_t quantity = number_in(kQuantityId);
    if (batch < 1) {
        info(sim_opts::batch_size_message);
        return;
    }
    if (quantity < 1) {
        info(sim_opts::quantity_message);
        return;
    }
    record_.location_batch_size = batch;
    record_.location_quantity = quantity;
    record_.location_buffer_size = number_in(kBufferSizeId);
    record_.location_cost = text_in(kCostId);
    record_.location_needs_setup = checked(kNeedsSetupId) ? 1 : 0;
    record_.location_allow_breakdowns = checked(kBreakdownsId) ? 1 : 0;
    CloseWindow(IDOK);
}

// ---- Sim_Shared_Opts_Dialog ----

Sim_Shared_Opts_Dialog::Sim_Shared_Opts_Dialog(TWindow* parent)
    : Sim_Opts_Base_Dialog(user_options().sim_options(), parent, kResourceId, kHelpContext) {
    on_command(sim_opts::icon_id, [this] { choose_icon(); });
}

bool Sim_Shared_Opts_Dialog::EvInitDialog() {
    const bool result = Sim_Opts_Base_Dialog::EvInitDialog();
    show_default_alias();
    limit(kQuantityId, sim_opts::number_limit);
    limit(kCostId, static_cast<int>(sim_opts::stored_text_limit));
    SetDlgItemInt(kQuantityId, static_cast<unsigned>(record_.resource_quantity));
    SetDlgItemText(kCostId, record_.resource_cost.c_str());
    return result;
}

void Sim_Shared_Opts_Dialog::choose_icon() {
    // The chooser gets a pointer to this copy, so the record changes only after IDOK.
    std::int32_t icon = record_.resource_icon;
    if (run_and_delete_dialog(std::make_unique<Icon_Select_Dialog>(&icon, this)) == IDOK) {
        record_.resource_icon = icon;
    }
}

void Sim_Shared_Opts_Dialog::CmOk() {
    record_.resource_cost = text_in(kCostId);
    const std::int32_t quantity = number_in(kQuantityId);
    // An empty or unreadable entry is refused here too, since number_in turns it into 0.
    if (quantity < 1) {
        info(sim_opts::quantity_message);
        return;
    }
    record_.resource_quantity = quantity;
    CloseWindow(IDOK);
}

// ---- Sim_Queue_Opts_Dialog ----

Sim_Queue_Opts_Dialog::Sim_Queue_Opts_Dialog(TWindow* parent, bool newer_than_61)
    : Sim_Opts_Base_Dialog(user_options().sim_options(), parent, kResourceId, kHelpContext),
      newer_than_61_(newer_than_61) {
    // The delay dialog works on this dialog's record and stores its own choices, so its result is
    // not needed here and CmOk writes no delay fields.
    on_command(kDelayId, [this] {
        run_and_delete_dialog(
            std::make_unique<Sim_Queue_Delay_Opts_Dialog>(this, record_, newer_than_61_));
    });
}

bool Sim_Queue_Opts_Dialog::EvInitDialog() {
    const bool result = Sim_Opts_Base_Dialog::EvInitDialog();
    show_default_alias();
    limit(kCountId, sim_opts::number_limit);
    limit(kCapacityId, sim_opts::number_limit);
    SetDlgItemInt(kCountId, static_cast<unsigned>(record_.queue_count));
    SetDlgItemInt(kCapacityId, static_cast<unsigned>(record_.queue_capacity));
    for (const int id : {kFrontId, kRearId, sim_opts::icon_id}) {
        EnableCtl(id, false);
    }
    return result;
}

void Sim_Queue_Opts_Dialog::CmOk() {
    const std::int32_t count = number_in(kCountId);
    const std::int32_t capacity = number_in(kCapacityId);
    if (count < 1) {
        info(sim_opts::quantity_message);
        return;
    }
    // The same test as less than 1, because number_in never returns a negative value.
    if (capacity == 0) {
        info(sim_opts::capacity_message);
        return;
    }
    record_.queue_count = count;
    record_.queue_capacity = capacity;
    CloseWindow(IDOK);
}

// ---- Sim_Queue_Delay_Opts_Dialog ----

Sim_Queue_Delay_Opts_Dialog::Sim_Queue_Delay_Opts_Dialog(TWindow* parent, UI3_Sim_Options& record,
                                                         bool newer_than_61)
    : Sim_Opts_Base_Dialog(record, parent, kResourceId, kHelpContext),
      newer_than_61_(newer_than_61) {
    for (const int id : {kNoDelayId, kMinimumId, kMaximumId, kBothId}) {
        on_command(static_cast<unsigned>(id), [this] { enable_times(); });
    }
    on_command(kMinFunctionId, [this] { define_sim_function_for_item(*this, kMinTimeId); });
    on_command(kMaxFunctionId, [this] { define_sim_function_for_item(*this, kMaxTimeId); });
}

bool Sim_Queue_Delay_Opts_Dialog::EvInitDialog() {
    const bool result = Sim_Opts_Base_Dialog::EvInitDialog();
    const std::int32_t mode = record_.queue_delay_mode;
    if (newer_than_61_) {
        // The position in this array is the stored mode: 0 no delay, 1 minimum, 2 maximum, 3 both.
        // CmOk writes the same numbers, so the two must change together. The range test keeps any
        // other mode from indexing past the array.
        const int ids[] = {kNoDelayId, kMinimumId, kMaximumId, kBothId};
        for (const int id : ids) {
            EnableCtl(id, true);
        }
        if (mode >= 0 && mode <= 3) {
            set_checked(ids[mode], true);
        }
    } else {
        for (const int id : {kNoDelayId, kMaximumId, kBothId}) {
            EnableCtl(id, false);
        }
        // Only the minimum delay is offered here, so its button is checked just for mode 1.
        EnableCtl(kMinimumId, true);
        set_checked(kMinimumId, mode == 1);
    }
    limit(kMinTimeId, sim_opts::text_limit);
    limit(kMaxTimeId, sim_opts::text_limit);
    SetDlgItemText(kMinTimeId, record_.queue_min_delay.c_str());
    SetDlgItemText(kMaxTimeId, record_.queue_max_delay.c_str());
    enable_times();
    return result;
}

void Sim_Queue_Delay_Opts_Dialog::enable_times() {
    // Both switches on the two groups at once; with no delay chosen, or nothing checked, the two
    // groups are greyed.
    const bool both = checked(kBothId);
    const bool minimum = both || checked(kMinimumId);
    const bool maximum = both || checked(kMaximumId);
    for (const int id : {kMinLabelId, kMinTimeId, kMinFunctionId}) {
        EnableCtl(id, minimum);
    }
    for (const int id : {kMaxLabelId, kMaxTimeId, kMaxFunctionId}) {
        EnableCtl(id, maximum);
    }
}

void Sim_Queue_Delay_Opts_Dialog::CmOk() {
    // The flags tell which times the chosen mode requires: maximum, for example, stores mode 2 and
    // sets needs_max alone. With no button checked the stored mode stays and no time is required.
    bool needs_min = false;
    bool needs_max = false;
    if (checked(kNoDelayId)) {
        record_.queue_delay_mode = 0;
    } else if (checked(kMinimumId)) {
        record_.queue_delay_mode = 1;
        needs_min = true;
    } else if (checked(kMaximumId)) {
        record_.queue_delay_mode = 2;
        needs_max = true;
    } else if (checked(kBothId)) {
        record_.queue_delay_mode = 3;
        needs_min = true;
        needs_max = true;
    }
    bool missing = false;
    // Handles the two times in one pass, each with its flag, field id and place in the record. A
    // time the mode does not need is skipped, so its stored text stays even if the field was
    // edited.
    for (const auto& [needed, id, field] :
         {std::tuple{needs_min, kMinTimeId, &record_.queue_min_delay},
          std::tuple{needs_max, kMaxTimeId, &record_.queue_max_delay}}) {
        if (!needed) {
            continue;
        }
        const std::string text = text_in(id);
        if (text.empty()) {
            missing = true;
        } else {
            *field = text;
        }
    }
    // Tested after the loop, so one message covers two empty fields.
    if (missing) {
        info(sim_opts::empty_field_message);
        return;
    }
    CloseWindow(IDOK);
}
