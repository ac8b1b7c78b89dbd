/*
 * Runs two modal editors over simulation records that the caller owns. The entity dialog works on
 * two parallel vectors, the arriving ids and the resulting ids, which it fills on opening and
 * writes back to the location's output list on OK; a third vector ties list rows to vector slots,
 * because some slots have no row. The queue dialog keeps no copy of its own: its controls hold the
 * edits, and the index of the checked radio button is the delay mode. In both, the opening code
 * has to run before the other handlers, since it sets up what they read.
 */
#include "simulation/ui/Sim_Type_Change_Dialogs.h"

#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/ui/Sim_Dialog_Support.h"
#include "simulation/ui/Sim_Function_Dialog.h"

#include <array>

namespace {

// The value of the witness_version option that limits the queue dialog to the minimum delay.
constexpr std::int32_t witness_6_1 = 0;

// A control that is missing from the dialog counts as unchecked.
bool button_checked(const TDialog& dialog, int id) {
    const TButton* b = dialog.button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

} // namespace

// ---- Sim_Entity_Type_Change_Dialog ----

Sim_Entity_Type_Change_Dialog::Sim_Entity_Type_Change_Dialog(Qx3_Uob_Use& use,
                                                             W_TList<Sim_Object>& objects,
                                                             TWindow* parent)
    : TDialog(parent, kResourceId), use_(use), objects_(objects) {
    // The two lists show one table, so a pick in either is copied to the other. Setting a
    // selection from code sends no LBN_SELCHANGE, so the two handlers do not set each other off.
    on_notify(kInputsId, LBN_SELCHANGE, [this] { mirror_selection(kInputsId, kOutputsId); });
    on_notify(kOutputsId, LBN_SELCHANGE, [this] { mirror_selection(kOutputsId, kInputsId); });
    on_command(kChangeId, [this] { change_entity(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// Defined here rather than in the header because the unique_ptr member needs the complete Qx_TList
// type to delete it, and the header only declares that template.
Sim_Entity_Type_Change_Dialog::~Sim_Entity_Type_Change_Dialog() = default;

// Finds the single location, collects the entity ids, looks up what each one becomes, then fills
// the controls. The order matters: names and rows can be worked out only once entity_objects_ is
// loaded and both vectors are complete.
bool Sim_Entity_Type_Change_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    int stations = 0;
    for (W_TList_Iterator<Sim_Object> it(objects_); Sim_Object* record = it.next_item();) {
        if (auto* location = widget_as<Sim_Dedicated>(record)) {
            location_ = location;
            ++stations;
        } else if (is_widget<Sim_Queue>(record)) {
            ++stations;
        }
    }
    // A queue counts as a station but leaves location_ null, so a lone queue fails the second test
    // and a location with a queue fails the first (2 stations). location_ is reset so that CmOk
    // can tell there is nothing to write to.
    if (stations != 1 || location_ == nullptr) {
        location_ = nullptr;
        CloseWindow(IDCANCEL);
        return result;
    }
    entity_objects_ = sim_entity_objects(use_);
    for (W_TList_Iterator<Sim_Object> it(objects_); Sim_Object* record = it.next_item();) {
        if (is_widget<Sim_Entity>(record)) {
            inputs_.push_back(record->object_id);
        }
    }
    // Slots start at 0, the value for an entity that leaves unchanged, so an input without a pair
    // keeps that meaning. With inputs 12 and 15 and one stored pair (15, 20), the outputs become 0
    // and 20.
    outputs_.assign(inputs_.size(), 0);
    for (W_TList_Iterator<Hex_Pair> it(location_->output_list); Hex_Pair* pair = it.next_item();) {
        for (std::size_t i = 0; i < inputs_.size(); ++i) {
            // Pairs whose arriving entity is no longer among the inputs match nothing here, and so
            // disappear when OK rebuilds the list. If two pairs name the same arriving entity, the
            // later one wins.
            if (inputs_[i] == pair->first_id) {
                outputs_[i] = pair->second_id;
                break;
            }
        }
    }
    if (TComboBox* choices = combo_box(kEntitiesId)) {
        fill_entity_choices(*choices, *entity_objects_);
        choices->SetSelIndex(0);
    }
    TListBox* inputs = list_box(kInputsId);
    TListBox* outputs = list_box(kOutputsId);
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        // An input whose id is not found among the entity objects gets no row but keeps its slot.
        // If the second of three inputs is unknown, rows 0 and 1 map to positions 0 and 2. This
        // relies on the lists keeping rows in the order they are added.
        if (!is_entity_object(inputs_[i]) || inputs == nullptr || outputs == nullptr) {
            continue;
        }
        inputs->AddString(entity_name(inputs_[i]).c_str());
        outputs->AddString(entity_name(outputs_[i]).c_str());
        row_positions_.push_back(static_cast<int>(i));
    }
    return result;
}

bool Sim_Entity_Type_Change_Dialog::is_entity_object(std::uint32_t id) const {
    return id != 0 && entity_objects_ && entity_objects_->find_by_id(id) != nullptr;
}

// Id 0 and ids that are not found both give the default entity mark, so an output row is never
// left without a text for them.
std::string Sim_Entity_Type_Change_Dialog::entity_name(std::uint32_t id) const {
    if (!is_entity_object(id)) {
        return sim_string(sim_default_entity_mark);
    }
    return entity_objects_->find_by_id(id)->name_text();
}

// Reads the selection from the input list only, which is enough because the lists mirror each
// other. The result indexes inputs_ and outputs_, not the list rows.
int Sim_Entity_Type_Change_Dialog::selected_position() const {
    const TListBox* inputs = list_box(kInputsId);
    const int row = inputs == nullptr ? -1 : inputs->GetSelIndex();
    if (row < 0 || static_cast<std::size_t>(row) >= row_positions_.size()) {
        return -1;
    }
    return row_positions_[static_cast<std::size_t>(row)];
}

void Sim_Entity_Type_Change_Dialog::mirror_selection(int from, int to) {
    const TListBox* source = list_box(from);
    TListBox* target = list_box(to);
    if (source != nullptr && target != nullptr) {
        target->SetSelIndex(source->GetSelIndex());
    }
}

// Changes only outputs_ and the visible row; the location's list is left alone until OK.
void Sim_Entity_Type_Change_Dialog::change_entity() {
    const int position = selected_position();
    if (position < 0) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    const TComboBox* choices = combo_box(kEntitiesId);
    // Row 0 of the combo box stands for no particular entity, so the objects start at row 1 and
    // row 3 means item_at(2). A missing combo box or an empty selection also ends as output 0.
    const int choice = choices == nullptr ? 0 : choices->GetSelIndex();
    const Qx3_Object* entity =
        choice > 0 && entity_objects_ ? entity_objects_->item_at(choice - 1) : nullptr;
    outputs_[static_cast<std::size_t>(position)] = entity == nullptr ? 0 : entity->id();
    TListBox* outputs = list_box(kOutputsId);
    const int row = list_box(kInputsId)->GetSelIndex();
    if (outputs != nullptr) {
        // The row's text is replaced by deleting it and inserting the new one at the same index,
        // which keeps row_positions_ valid. Deleting drops the selection, so it is set again.
        outputs->DeleteString(row);
        outputs->InsertString(entity_name(outputs_[static_cast<std::size_t>(position)]).c_str(),
                              row);
        outputs->SetSelIndex(row);
    }
    changed_ = true;
}

// Reads the stored simulation record of each resulting entity and stops at the first one in active
// mode. Output 0 is skipped, so an entity that leaves unchanged is not looked at.
bool Sim_Entity_Type_Change_Dialog::output_arrives_actively() const {
    for (const std::uint32_t id : outputs_) {
        Qx3_Object* object =
            id == 0 || !entity_objects_ ? nullptr : entity_objects_->find_by_id(id);
        if (object == nullptr) {
            continue;
        }
        const std::unique_ptr<Sim_Object> record = read_object_sim_info(*object);
        const auto* entity = widget_as<Sim_Entity>(record.get());
        if (entity != nullptr && entity->mode == Sim_Entity::active) {
            return true;
        }
    }
    return false;
}

void Sim_Entity_Type_Change_Dialog::CmOk() {
    // Without an edit the dialog ends as a cancel, which tells the caller there is nothing to
    // store.
    if (location_ == nullptr || !changed_) {
        CloseWindow(IDCANCEL);
        return;
    }
    if (output_arrives_actively() &&
        message_box_ids(this, sim_active_output_entity, sim_info_caption,
                        MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
        return;
    }
    // Cleared only after the prompt above has been accepted, so declining it leaves the old pairs
    // in place. The rebuild runs over all slots, including those without a row, and so keeps their
    // outputs too.
    location_->output_list.clear();
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        append_owned(location_->output_list,
                     std::make_unique<Hex_Pair>(Hex_Pair{inputs_[i], outputs_[i]}));
    }
    TDialog::CmOk();
}

// ---- Sim_Queue_Delay_Dialog ----

Sim_Queue_Delay_Dialog::Sim_Queue_Delay_Dialog(Qx3_Project& /*project*/, Sim_Queue& queue,
                                               TWindow* parent)
    : TDialog(parent, kResourceId), queue_(queue) {
    for (const int id : {kNoDelayId, kMinimumId, kMaximumId, kBothId}) {
        on_command(static_cast<unsigned>(id), [this] { enable_by_mode(); });
    }
    on_command(kMinFunctionId, [this] { define_sim_function_for_item(*this, kMinTimeId); });
    on_command(kMaxFunctionId, [this] { define_sim_function_for_item(*this, kMaxTimeId); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// The button's index in the array is the mode, so the order here has to match Sim_Queue's delay
// constants and the same array in EvInitDialog.
std::int32_t Sim_Queue_Delay_Dialog::checked_mode() const {
    constexpr std::array ids = {kNoDelayId, kMinimumId, kMaximumId, kBothId};
    for (std::size_t mode = 0; mode < ids.size(); ++mode) {
        if (button_checked(*this, ids[mode])) {
            return static_cast<std::int32_t>(mode);
        }
    }
    return -1;
}

// With no button checked the mode is -1, which matches neither test, so both groups of time
// controls are greyed.
void Sim_Queue_Delay_Dialog::enable_by_mode() {
    const std::int32_t mode = checked_mode();
    const bool minimum = mode == Sim_Queue::min_delay || mode == Sim_Queue::both_delays;
    const bool maximum = mode == Sim_Queue::max_delay || mode == Sim_Queue::both_delays;
    for (const int id : {kMinLabelId, kMinTimeId, kMinFunctionId}) {
        EnableCtl(id, minimum);
    }
    for (const int id : {kMaxLabelId, kMaxTimeId, kMaxFunctionId}) {
        EnableCtl(id, maximum);
    }
}

bool Sim_Queue_Delay_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    for (const int id : {kMinTimeId, kMaxTimeId}) {
        if (TEdit* e = edit(id)) {
            e->LimitText(text_limit);
        }
    }
    SetDlgItemText(kMinTimeId, queue_.min_delay_time.c_str());
    SetDlgItemText(kMaxTimeId, queue_.max_delay_time.c_str());
    // The mode is written to the queue straight away, before the buttons are set, so the check
    // below falls on the one button left enabled.
    if (user_options().sim_options().witness_version == witness_6_1) {
        for (const int id : {kNoDelayId, kMaximumId, kBothId}) {
            EnableCtl(id, false);
        }
        queue_.delay_mode = Sim_Queue::min_delay;
    }
    constexpr std::array ids = {kNoDelayId, kMinimumId, kMaximumId, kBothId};
    // A stored mode outside 0 to 3 checks no button; the range test also keeps it from indexing
    // past the array.
    if (queue_.delay_mode >= 0 && static_cast<std::size_t>(queue_.delay_mode) < ids.size()) {
        if (TButton* b = button(ids[static_cast<std::size_t>(queue_.delay_mode)])) {
            b->SetCheck(BF_CHECKED);
        }
    }
    // Checking a button from code does not raise its command, so the time controls have to be
    // brought into line by hand.
    enable_by_mode();
    return result;
}

void Sim_Queue_Delay_Dialog::CmOk() {
    const std::int32_t mode = checked_mode();
    // With no mode chosen, OK closes the dialog and leaves the queue as it is.
    if (mode < 0) {
        TDialog::CmOk();
        return;
    }
    const bool minimum = mode == Sim_Queue::min_delay || mode == Sim_Queue::both_delays;
    const bool maximum = mode == Sim_Queue::max_delay || mode == Sim_Queue::both_delays;
    const std::string min_text = sim_cut(GetDlgItemText(kMinTimeId), text_limit);
    const std::string max_text = sim_cut(GetDlgItemText(kMaxTimeId), text_limit);
    // Checked before anything changes, so a refused OK and a later Cancel leave the queue.
    if ((minimum && min_text.empty()) || (maximum && max_text.empty())) {
        sim_info_message(this, sim_edit_fields_empty);
        return;
    }
    queue_.delay_mode = mode;
    // Only the times the mode uses are stored. Choosing the maximum delay, for example, leaves the
    // earlier minimum text in the record, and it shows up again the next time the dialog opens.
    if (minimum) {
        queue_.min_delay_time = min_text;
    }
    if (maximum) {
        queue_.max_delay_time = max_text;
    }
    TDialog::CmOk();
}
