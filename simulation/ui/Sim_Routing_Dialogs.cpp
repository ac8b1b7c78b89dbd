/*
 * Edits how a machine record routes work at a junction: a probability for each branch, an order of
 * branches, a rule in free text, or a destination for each entity. The dialogs that list branches
 * or entities load them in EvInitDialog, keep the user's choices in members whose positions match
 * the list lines, and replace the record's stored list in CmOk after a change. The record belongs
 * to the caller and is changed in memory; nothing here writes it to a project.
 */
#include "simulation/ui/Sim_Routing_Dialogs.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_List.h"
#include "platform/common/Number_Text.h"
#include "shell/Qx_Help_Topic.h"
#include "simulation/records/Sim_Single_Mach.h"

#include <string>

namespace {

// Item probabilities are read up to this many characters.
constexpr std::size_t value_input_limit = 29;
constexpr const char* initial_value = "0.1";

// Turns a null result into an empty list, so callers can count and index without a null test.
std::unique_ptr<Qx_TList<Qx3_Linkable>> branches_of(const Qx3_Junction& junction) {
    std::unique_ptr<Qx_TList<Qx3_Linkable>> branches = junction.branch_elements();
    if (!branches) {
        branches = std::make_unique<Qx_TList<Qx3_Linkable>>(true);
    }
    return branches;
}

// A missing list box gives LB_ERR, the same negative result as no selection, so callers need just
// one test.
int selection_of(const TDialog& dialog, int list_id) {
    const TListBox* list = dialog.list_box(list_id);
    return list == nullptr ? LB_ERR : list->GetSelIndex();
}

// Closes a dialog that has no branch to work on, after telling the user.
bool refuse_without_branches(TDialog& dialog, const Qx_TList<Qx3_Linkable>& branches) {
    // A true result means that a close is on its way and the caller must stop setting up. The
    // close is posted, so EvInitDialog can still return normally first.
    if (branches.count() > 0) {
        return false;
    }
    sim_info_message(&dialog, sim_no_items_available);
    dialog.PostMessage(WM_CLOSE);
    return true;
}

} // namespace

// ---- Sim_Probability_Dialog ----

Sim_Probability_Dialog::Sim_Probability_Dialog(Qx3_Junction& junction, Sim_Single_Mach& machine,
                                               TWindow* parent)
    : TDialog(parent, kResourceId), junction_(junction), machine_(machine) {
    on_command(kSetId, [this] { set_value(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

Sim_Probability_Dialog::~Sim_Probability_Dialog() = default;

bool Sim_Probability_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    branches_ = branches_of(junction_);
    if (refuse_without_branches(*this, *branches_)) {
        return result;
    }
    widths_.measure(*this);
    if (TEdit* value = edit(kValueId)) {
        value->LimitText(value_limit);
    }
    // A record without probabilities is filled in directly, and the loop below then reads it like
    // a stored one.
    if (machine_.probabilities.count() == 0) {
        machine_.set_equal_probabilities(junction_);
    }
    // One slot per branch, however many: a share set for any branch is kept.
    shares_.assign(static_cast<std::size_t>(branches_->count()), 0.0f);
    // Matches stored pairs to branches by id, not by position. With A 0.6 and B 0.4 stored and a
    // junction that now has B and C, B gets 0.4, C stays at 0 and the total shows 0.4. A pair
    // whose branch is gone is ignored.
    for (W_TList_Iterator<Probability_Pair> it(machine_.probabilities);
         Probability_Pair* pair = it.next_item();) {
        const int slot = branches_->index_of_id(pair->element_id);
        if (slot >= 0) {
            shares_[static_cast<std::size_t>(slot)] = pair->probability;
        }
    }
    if (TListBox* list = list_box(kListId)) {
        for (int i = 0; i < branches_->count(); ++i) {
            list->AddString(line_text(i).c_str());
        }
        list->SetSelIndex(0);
    }
    SetDlgItemText(kTotalId, sim_float_text(total()).c_str());
    SetDlgItemText(kValueId, initial_value);
    return result;
}

// Adds the working shares, not the stored ones, so the displayed total and the test in CmOk follow
// each edit.
float Sim_Probability_Dialog::total() const {
    float sum = 0.0f;
    for (const float share : shares_) {
        sum += share;
    }
    return sum;
}

std::string Sim_Probability_Dialog::line_text(int branch) const {
    const std::string name = branches_->item_at(branch)->name_text();
    return sim_tab_line(name, sim_float_text(shares_[static_cast<std::size_t>(branch)]),
                        static_cast<std::int32_t>(name.size()) + 1, widths_.table());
}

void Sim_Probability_Dialog::set_value() {
    const int line = selection_of(*this, kListId);
    if (line < 0 || static_cast<std::size_t>(line) >= shares_.size()) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    const std::string text = sim_cut(GetDlgItemText(kValueId), value_input_limit);
    const auto value = static_cast<float>(number_text::leading_double(text));
    // Both ends are allowed, so a branch can have 0 or 1. The total is not tested here because it
    // has to leave the range between edits: changing 0.5 and 0.5 to 0.3 and 0.7 passes through
    // 0.8.
    if (value > 1.0f || value < 0.0f) {
        sim_info_message(this, sim_probability_range);
        return;
    }
    shares_[static_cast<std::size_t>(line)] = value;
    TListBox* list = list_box(kListId);
    // The line is replaced by deleting and inserting it at the same index, which keeps lines and
    // shares matched. The selection is then set again, since the selected line was deleted. The
    // share must be stored first, because line_text reads it.
    list->DeleteString(line);
    list->InsertString(line_text(line).c_str(), line);
    list->SetSelIndex(line);
    SetDlgItemText(kTotalId, sim_float_text(total()).c_str());
    changed_ = true;
}

void Sim_Probability_Dialog::CmOk() {
    const float sum = total();
    // Two bounds are used instead of a test for exactly 1 because float sums round: ten shares of
    // 0.1 need not add up to 1. Outside the bounds the dialog stays open.
    if (sum < lowest_total || sum > highest_total) {
        sim_info_message(this, sim_probability_total);
        return;
    }
    if (changed_) {
        // The pairs are rebuilt from the branches, so entries for branches that are gone disappear
        // and every branch gets one, even with a share of 0. Without a change the stored pairs are
        // left as they are.
        machine_.probabilities.clear();
        for (int i = 0; i < branches_->count(); ++i) {
            append_owned(machine_.probabilities,
                         std::make_unique<Probability_Pair>(Probability_Pair{
                             branches_->item_at(i)->id(), shares_[static_cast<std::size_t>(i)]}));
        }
    }
    TDialog::CmOk();
}

// ---- Sim_Sequence_Dialog ----

Sim_Sequence_Dialog::Sim_Sequence_Dialog(Qx3_Junction& junction, Sim_Single_Mach& machine,
                                         TWindow* parent)
    : TDialog(parent, kResourceId), junction_(junction), machine_(machine) {
    on_command(kUpId, [this] { move(-1); });
    on_command(kDownId, [this] { move(1); });
    on_command(kWaitId, [this] { ++changes_; });
    on_command(kNextId, [this] { ++changes_; });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

Sim_Sequence_Dialog::~Sim_Sequence_Dialog() = default;

bool Sim_Sequence_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    branches_ = branches_of(junction_);
    // A nonzero sequence_next selects the next rule, zero the wait rule; CmOk turns the buttons
    // back the same way.
    if (TButton* rule = button(machine_.sequence_next != 0 ? kNextId : kWaitId)) {
        rule->SetCheck(BF_CHECKED);
    }
    if (refuse_without_branches(*this, *branches_)) {
        return result;
    }
    // The stored order first; branches it does not name follow in the junction's order.
    auto ordered = std::make_unique<Qx_TList<Qx3_Linkable>>(true);
    // Each named branch moves from the junction's list to the new one, so it cannot be placed
    // twice. Stored ids 7, 5 with branches 4, 5, 7 give 7, 5, 4. A zero slot is skipped without
    // ending the walk, and an id with no branch adds nothing.
    for (int i = 0; i < machine_.sequence.capacity(); ++i) {
        const std::uint32_t id = machine_.sequence.item_at(i);
        if (id == 0) {
            continue;
        }
        if (Qx3_Linkable* element = branches_->remove_by_id(id)) {
            ordered->append(element);
        }
    }
    ordered->take_all(*branches_);
    branches_ = std::move(ordered);
    fill_list(0);
    return result;
}

// Rebuilds every line because the text holds the position, counted from 1, and a move changes the
// number of two branches.
void Sim_Sequence_Dialog::fill_list(int selected) {
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    for (int i = 0; i < branches_->count(); ++i) {
        const std::string line = std::to_string(i + 1) + ":  " + branches_->item_at(i)->name_text();
        list->AddString(line.c_str());
    }
    list->SetSelIndex(selected);
}

void Sim_Sequence_Dialog::move(int by) {
    const int line = selection_of(*this, kListId);
    if (line < 0 || !branches_) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    const int target = line + by;
    // A move past either end does nothing and does not count as a change.
    if (target < 0 || target >= branches_->count()) {
        return;
    }
    // The target index is right in both directions although the list is one shorter after the
    // removal. Moving A down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    Qx3_Linkable* element = branches_->remove_at(line);
    branches_->insert_at(element, target);
    fill_list(target);
    ++changes_;
}

void Sim_Sequence_Dialog::CmOk() {
    if (changes_ > 0) {
        const TButton* wait = button(kWaitId);
        // Anything but a checked wait button is stored as 1.
        machine_.sequence_next = wait != nullptr && wait->GetCheck() == BF_CHECKED ? 0 : 1;
        machine_.sequence.clear();
        // Stores the ids in display order, which is the order EvInitDialog restores.
        for (int i = 0; branches_ && i < branches_->count(); ++i) {
            (void)machine_.sequence.add(branches_->item_at(i)->id());
        }
    }
    TDialog::CmOk();
}

// ---- Sim_General_Dialog ----

Sim_General_Dialog::Sim_General_Dialog(Sim_Single_Mach& machine, TWindow* parent)
    : TDialog(parent, kResourceId), machine_(machine) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Sim_General_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    if (TEdit* description = edit(kDescriptionId)) {
        description->LimitText(description_limit);
        if (!machine_.general_rule.empty()) {
            description->SetText(machine_.general_rule.c_str());
        }
    }
    return result;
}

void Sim_General_Dialog::CmOk() {
    const TEdit* description = edit(kDescriptionId);
    // An untouched field leaves the stored rule alone. A field the user has emptied stores an
    // empty rule, because the test is for an edit and not for text.
    if (description != nullptr && description->IsModified()) {
        machine_.general_rule = description->GetText();
    }
    TDialog::CmOk();
}

// ---- Sim_Entity_Cond_Dialog ----

Sim_Entity_Cond_Dialog::Sim_Entity_Cond_Dialog(Qx3_Junction& junction, Sim_Single_Mach& machine,
                                               TWindow* parent)
    : TDialog(parent, kResourceId), junction_(junction), machine_(machine) {
    on_notify(kEntitiesId, LBN_SELCHANGE, [this] { show_destination_of_selected(); });
    on_command(kSetId, [this] { set_destination(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

Sim_Entity_Cond_Dialog::~Sim_Entity_Cond_Dialog() = default;

bool Sim_Entity_Cond_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    destinations_ = branches_of(junction_);
    entities_ = sim_entity_objects(junction_);
    // One slot for each entity, in the order of entities_, holding the id of its destination; 0
    // means none yet. In a stored pair first_id is the destination and second_id the entity.
    chosen_.assign(static_cast<std::size_t>(entities_->count()), 0);
    for (W_TList_Iterator<Hex_Pair> it(machine_.entity_conditions);
         Hex_Pair* pair = it.next_item();) {
        const int slot = entities_->index_of_id(pair->second_id);
        if (slot >= 0) {
            chosen_[static_cast<std::size_t>(slot)] = pair->first_id;
        }
    }
    // Entities without a stored destination start at the first branch. This changes only the
    // working copy, so it reaches the record only if OK follows a change.
    if (destinations_->count() > 0) {
        const std::uint32_t first = destinations_->item_at(0)->id();
        for (std::uint32_t& destination : chosen_) {
            if (destination == 0) {
                destination = first;
            }
        }
    }
    TListBox* entity_list = list_box(kEntitiesId);
    TListBox* destination_list = list_box(kDestinationsId);
    if (entity_list == nullptr || destination_list == nullptr) {
        return result;
    }
    for (int i = 0; i < entities_->count(); ++i) {
        entity_list->AddString(entities_->item_at(i)->name_text().c_str());
    }
    for (int i = 0; i < destinations_->count(); ++i) {
        destination_list->AddString(destinations_->item_at(i)->name_text().c_str());
    }
    entity_list->SetSelIndex(0);
    show_destination_of_selected();
    return result;
}

// Runs on each selection change and once at the start, so the destination list follows the
// selected entity. An id of 0, or one that is not among the destinations, selects the first line.
void Sim_Entity_Cond_Dialog::show_destination_of_selected() {
    const int entity = selection_of(*this, kEntitiesId);
    TListBox* destination_list = list_box(kDestinationsId);
    if (entity < 0 || destination_list == nullptr ||
        static_cast<std::size_t>(entity) >= chosen_.size()) {
        return;
    }
    const std::uint32_t id = chosen_[static_cast<std::size_t>(entity)];
    const int line = id == 0 ? -1 : destinations_->index_of_id(id);
    destination_list->SetSelIndex(line < 0 ? 0 : line);
}

void Sim_Entity_Cond_Dialog::set_destination() {
    const int entity = selection_of(*this, kEntitiesId);
    const int destination = selection_of(*this, kDestinationsId);
    // With an empty list on either side there is no selection, so nothing is set and OK still
    // counts as unchanged.
    if (entity < 0 || destination < 0 || static_cast<std::size_t>(entity) >= chosen_.size() ||
        destination >= destinations_->count()) {
        return;
    }
    changed_ = true;
    chosen_[static_cast<std::size_t>(entity)] = destinations_->item_at(destination)->id();
}

void Sim_Entity_Cond_Dialog::CmOk() {
    // Nothing was set, so the dialog closes as cancelled and the stored conditions stay.
    if (!changed_) {
        CloseWindow(IDCANCEL);
        return;
    }
    machine_.entity_conditions.clear();
    // Writes a pair for every listed entity, not just the edited ones. With three entities and one
    // edited, three pairs are stored, and pairs for entities no longer listed are gone.
    for (int i = 0; i < entities_->count(); ++i) {
        append_owned(machine_.entity_conditions,
                     std::make_unique<Hex_Pair>(Hex_Pair{chosen_[static_cast<std::size_t>(i)],
                                                         entities_->item_at(i)->id()}));
    }
    TDialog::CmOk();
}
