/*
 * Edits the machine record that simulates a junction and stores it in the junction's project.
 * edit_junction_logic() picks the dialog by junction type and fan-in; for the OR types
 * Sim_OR_Dialog comes first and opens the follow-up dialog from its own OK. The single, assembly
 * and production dialogs share a base that owns the machine while they run: EvInitDialog() hands
 * it to adopt_machine(), the controls change it in memory, and common_ok() writes it and closes.
 */
#include "simulation/ui/Sim_Junction_Dialogs.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/ui/Icon_Select_Dialog.h"
#include "simulation/ui/Sim_Routing_Dialogs.h"
#include "simulation/ui/Sim_Rule_Dialogs.h"

namespace {

constexpr std::int32_t witness_6_1 = 0;

bool checked(const TDialog& dialog, int id) {
    const TButton* b = dialog.button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void set_checked(TDialog& dialog, int id, bool on) {
    if (TButton* b = dialog.button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

// Machines are read as separate objects, so a change lasts only if it is written back here. A
// junction without a project has nowhere to store it, and the call does nothing.
void write_machine(Sim_Machine& machine, Qx3_Junction& junction) {
    if (junction.project() != nullptr) {
        machine.write_to_project(*junction.project());
    }
}

} // namespace

// ---- Sim_OR_Dialog ----

Sim_OR_Dialog::Sim_OR_Dialog(Qx3_Junction& junction, TWindow* parent)
    : TDialog(parent, kResourceId), junction_(junction) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// Together with fan-in this decides what the special button means: on a fan-in with a later target
// it is the match rule, captioned "OR"; otherwise it is the general rule. EvInitDialog() and
// CmOk() must use the same split, or a stored rule would come back under another button.
bool Sim_OR_Dialog::later_target() {
    return user_options().sim_options().witness_version != witness_6_1;
}

bool Sim_OR_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    const bool fan_in = junction_.is_fan_in();
    if (!fan_in) {
        EnableCtl(kWaitId, false);
    }
    if (fan_in && later_target()) {
        SetDlgItemText(kSpecialId, "OR");
    }
    const std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(junction_);
    const auto* single = widget_as<Sim_Single_Mach>(machine.get());
    // XOR is the fallback, kept when there is no machine yet or when a single machine has a rule
    // without a button here, such as probabilities.
    int button = kXorId;
    // A machine that is not a single one can only come from the AND choice.
    if (machine && single == nullptr) {
        button = kAndId;
    } else if (single != nullptr) {
        const std::int32_t rule = single->routing_rule;
        if (fan_in && later_target() && rule == Sim_Single_Mach::rule_match) {
            button = kSpecialId;
        } else if (rule == Sim_Single_Mach::rule_general) {
            // On a fan-in with a later target the special button is taken by the match rule, so
            // the general rule shows as XOR.
            button = !fan_in || !later_target() ? kSpecialId : kXorId;
        } else if (rule == Sim_Single_Mach::rule_wait) {
            button = kWaitId;
        }
    }
    set_checked(*this, button, true);
    return result;
}

void Sim_OR_Dialog::treat_as_match_rule() {
    std::unique_ptr<Sim_Single_Mach> machine = read_junction_single_machine(junction_);
    if (!machine) {
        return;
    }
    machine->routing_rule = Sim_Single_Mach::rule_match;
    const std::int32_t icon = machine->icon();
    // Only an icon from the range junction_icon_on to match_icon_on gives way to the match icon;
    // one outside it is kept.
    if (sim_symbols_on() && icon >= Sim_Single_Mach::junction_icon_on &&
        icon <= Sim_Single_Mach::match_icon_on) {
        machine->set_icon(Sim_Single_Mach::match_icon_on);
        write_machine(*machine, junction_);
    }
    // The result of the rule dialog is not looked at: the match rule is written below even when
    // that dialog is cancelled.
    run_and_delete_dialog(std::make_unique<Build_Or_Rule_Dialog>(*machine, this));
    write_machine(*machine, junction_);
}

// Reads the machine anew and skips the write when the rule is already the wanted one.
void Sim_OR_Dialog::store_single_rule(std::int32_t rule) {
    std::unique_ptr<Sim_Single_Mach> machine = read_junction_single_machine(junction_);
    if (machine && machine->routing_rule != rule) {
        machine->routing_rule = rule;
        write_machine(*machine, junction_);
    }
}

// Turns the checked button into a stored rule and a follow-up dialog, then closes with OK whatever
// the follow-up returned. For example, special on a fan-out stores the general rule and opens
// Sim_General_Dialog, while wait stores its rule and opens nothing.
void Sim_OR_Dialog::CmOk() {
    const bool fan_in = junction_.is_fan_in();
    const bool special = checked(*this, kSpecialId);
    const bool wait = checked(*this, kWaitId);
    if (checked(*this, kAndId)) {
        if (fan_in) {
            run_and_delete_dialog(std::make_unique<Sim_Assembly_Dialog>(junction_, this));
        } else {
            run_and_delete_dialog(std::make_unique<Sim_Production_Dialog>(junction_, this));
        }
        TDialog::CmOk();
        return;
    }
    if (special && fan_in && later_target()) {
        treat_as_match_rule();
        TDialog::CmOk();
        return;
    }
    // XOR stores nothing here, because Sim_Single_Dialog sets the rule in its own OK; cancelling
    // that dialog keeps the old rule.
    if (!checked(*this, kXorId)) {
        store_single_rule(wait ? Sim_Single_Mach::rule_wait : Sim_Single_Mach::rule_general);
    }
    if (!wait) {
        if (special && !fan_in) {
            // Read only after store_single_rule() has written the general rule. An object read
            // earlier would put the old rule back when it is written below.
            std::unique_ptr<Sim_Single_Mach> machine = read_junction_single_machine(junction_);
            if (machine) {
                run_and_delete_dialog(std::make_unique<Sim_General_Dialog>(*machine, this));
                write_machine(*machine, junction_);
            }
        } else {
            // Besides XOR this serves the special button of a fan-in with the 6.1 target. Its
            // general rule is stored by now, so Sim_Single_Dialog opens with that rule checked.
            run_and_delete_dialog(std::make_unique<Sim_Single_Dialog>(junction_, this));
        }
    }
    TDialog::CmOk();
}

// ---- Sim_Machine_Dialog ----

Sim_Machine_Dialog::Sim_Machine_Dialog(Qx3_Junction& junction, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), junction_(junction) {
    on_command(kIconId, [this] { choose_icon(); });
}

Sim_Machine_Dialog::~Sim_Machine_Dialog() = default;

// Takes ownership of the machine and shows its alias. On null it closes the dialog with Cancel and
// returns false; the caller must then return at once, since the rest of its set-up dereferences
// the machine.
bool Sim_Machine_Dialog::adopt_machine(std::unique_ptr<Sim_Machine> machine) {
    machine_ = std::move(machine);
    if (!machine_) {
        CloseWindow(IDCANCEL);
        return false;
    }
    if (TEdit* alias = edit(kAliasId)) {
        alias->LimitText(static_cast<int>(Sim_Widget::alias_limit));
        alias->SetText(machine_->alias().c_str());
    }
    return true;
}

void Sim_Machine_Dialog::choose_icon() {
    if (!machine_) {
        return;
    }
    // The icon dialog works on a local copy, so cancelling it leaves the machine's icon alone. A
    // chosen icon reaches the project only through common_ok().
    std::int32_t icon = machine_->icon();
    if (run_and_delete_dialog(std::make_unique<Icon_Select_Dialog>(&icon, this)) == IDOK) {
        machine_->set_icon(icon);
    }
}

// The closing step of the derived CmOk() methods. With an empty alias the dialog stays open and
// nothing is written, though fields the derived class has just set remain in the machine held in
// memory.
bool Sim_Machine_Dialog::common_ok() {
    if (!machine_) {
        return false;
    }
    const std::string alias = sim_cut(GetDlgItemText(kAliasId), alias_input_limit);
    if (alias.empty()) {
        sim_info_message(this, sim_name_empty);
        return false;
    }
    machine_->set_alias(alias);
    write_machine(*machine_, junction_);
    TDialog::CmOk();
    return true;
}

// ---- Sim_Single_Dialog ----

Sim_Single_Dialog::Sim_Single_Dialog(Qx3_Junction& junction, TWindow* parent)
    : Sim_Machine_Dialog(junction, parent, kResourceId) {
    on_command(kDetailId, [this] { detail_logic(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

Sim_Single_Mach* Sim_Single_Dialog::single() const {
    return widget_as<Sim_Single_Mach>(machine());
}

bool Sim_Single_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    if (!adopt_machine(read_junction_single_machine(junction()))) {
        return result;
    }
    if (junction().is_fan_in()) {
        EnableCtl(kEntityId, false);
    }
    switch (single()->routing_rule) {
    case Sim_Single_Mach::rule_probabilities:
        set_checked(*this, kProbabilityId, true);
        break;
    case Sim_Single_Mach::rule_entity_condition:
        set_checked(*this, kEntityId, true);
        break;
    case Sim_Single_Mach::rule_general:
        set_checked(*this, kGeneralId, true);
        break;
    // Rules without a button here, such as wait or match from Sim_OR_Dialog, show as sequence; OK
    // then stores sequence unless another button is chosen.
    default:
        set_checked(*this, kSequenceId, true);
        break;
    }
    return result;
}

// Follows the checked button, not the stored rule, so the details of a newly picked rule can be
// edited before OK makes it the routing rule.
void Sim_Single_Dialog::detail_logic() {
    Sim_Single_Mach* machine = single();
    if (machine == nullptr) {
        return;
    }
    std::unique_ptr<TDialog> dialog;
    if (checked(*this, kEntityId)) {
        dialog = std::make_unique<Sim_Entity_Cond_Dialog>(junction(), *machine, this);
    } else if (checked(*this, kSequenceId)) {
        dialog = std::make_unique<Sim_Sequence_Dialog>(junction(), *machine, this);
    } else if (checked(*this, kGeneralId)) {
        dialog = std::make_unique<Sim_General_Dialog>(*machine, this);
    } else {
        dialog = std::make_unique<Sim_Probability_Dialog>(junction(), *machine, this);
    }
    run_and_delete_dialog(std::move(dialog));
}

void Sim_Single_Dialog::CmOk() {
    Sim_Single_Mach* machine = single();
    if (machine == nullptr) {
        return;
    }
    if (checked(*this, kEntityId)) {
        machine->routing_rule = Sim_Single_Mach::rule_entity_condition;
    } else if (checked(*this, kSequenceId)) {
        machine->routing_rule = Sim_Single_Mach::rule_sequence;
    } else if (checked(*this, kGeneralId)) {
        machine->routing_rule = Sim_Single_Mach::rule_general;
    } else {
        machine->routing_rule = Sim_Single_Mach::rule_probabilities;
    }
    // Comes last because it writes the machine; a rule set after it would not be stored.
    common_ok();
}

// ---- Sim_Assembly_Dialog ----

Sim_Assembly_Dialog::Sim_Assembly_Dialog(Qx3_Junction& junction, TWindow* parent)
    : Sim_Machine_Dialog(junction, parent, kResourceId) {
    on_command(kSingleId, [this] { machine_kind_clicked(); });
    on_command(kAssemblyId, [this] { machine_kind_clicked(); });
    on_command(kWaitRuleId, [this] { mirror(kWaitRuleId, kNextRuleId); });
    on_command(kNextRuleId, [this] { mirror(kNextRuleId, kWaitRuleId); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

Sim_Assembly_Dialog::~Sim_Assembly_Dialog() = default;

Sim_Assembly_Mach* Sim_Assembly_Dialog::assembly() const {
    return widget_as<Sim_Assembly_Mach>(machine());
}

bool Sim_Assembly_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    if (!adopt_machine(read_junction_assembly_machine(junction()))) {
        return result;
    }
    switch (assembly()->machine_type) {
    case Sim_Assembly_Mach::type_assembly:
        set_checked(*this, kAssemblyId, true);
        break;
    case Sim_Assembly_Mach::type_wait:
        set_checked(*this, kSingleId, true);
        set_checked(*this, kWaitRuleId, true);
        break;
    case Sim_Assembly_Mach::type_next:
        set_checked(*this, kSingleId, true);
        set_checked(*this, kNextRuleId, true);
        break;
    default:
        break;
    }
    // Has to follow the switch, as it reads the buttons set there. For a type that no case handles
    // it checks the wait rule.
    machine_kind_clicked();
    entities_ = sim_entity_objects(junction());
    TComboBox* output = combo_box(kOutputEntityId);
    if (output == nullptr) {
        return result;
    }
    fill_entity_choices(*output, *entities_);
    const int found = entities_->index_of_id(assembly()->output_entity);
    output->SetSelIndex(assembly()->output_entity != 0 && found >= 0 ? found + 1 : 0);
    return result;
}

void Sim_Assembly_Dialog::machine_kind_clicked() {
    const bool assembly_machine = checked(*this, kAssemblyId);
    EnableCtl(kWaitRuleId, !assembly_machine);
    EnableCtl(kNextRuleId, !assembly_machine);
    if (!assembly_machine) {
        // Exactly one rule has to be checked for a machine that is not an assembly: wait is
        // cleared if next is checked and set if neither is.
        set_checked(*this, kWaitRuleId, !checked(*this, kNextRuleId));
    }
}

// Keeps the wait and next buttons opposite: if the click leaves one checked the other is cleared,
// and if it clears one the other is checked.
void Sim_Assembly_Dialog::mirror(int clicked, int other) {
    set_checked(*this, other, !checked(*this, clicked));
}

void Sim_Assembly_Dialog::CmOk() {
    Sim_Assembly_Mach* machine = assembly();
    if (machine == nullptr) {
        return;
    }
    TComboBox* output = combo_box(kOutputEntityId);
    const int choice = output == nullptr ? -1 : output->GetSelIndex();
    if (choice == 0) {
        machine->output_entity = 0;
    } else if (choice > 0 && entities_ && choice <= entities_->count()) {
        machine->output_entity = entities_->item_at(choice - 1)->id();
    }
    // Assembly is tested first because the rule buttons are only disabled for it and may still be
    // checked.
    if (checked(*this, kAssemblyId)) {
        machine->machine_type = Sim_Assembly_Mach::type_assembly;
    } else if (checked(*this, kNextRuleId)) {
        machine->machine_type = Sim_Assembly_Mach::type_next;
    } else if (checked(*this, kWaitRuleId)) {
        machine->machine_type = Sim_Assembly_Mach::type_wait;
    }
    common_ok();
}

// ---- Sim_Production_Dialog ----

Sim_Production_Dialog::Sim_Production_Dialog(Qx3_Junction& junction, TWindow* parent)
    : Sim_Machine_Dialog(junction, parent, kResourceId) {
    on_command(kChangeId, [this] { change_entity(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

Sim_Production_Dialog::~Sim_Production_Dialog() = default;

Sim_Production_Mach* Sim_Production_Dialog::production() const {
    return widget_as<Sim_Production_Mach>(machine());
}

bool Sim_Production_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    if (!adopt_machine(read_junction_production_machine(junction()))) {
        return result;
    }
    // Must precede the list lines below, since line_text() expands their tabs with these widths.
    widths_.measure(*this);
    entities_ = sim_entity_objects(junction());
    destinations_ = junction().branch_elements();
    // An empty list stands in for a missing one, so the loops here and in CmOk() need no null
    // test.
    if (!destinations_) {
        destinations_ = std::make_unique<Qx_TList<Qx3_Linkable>>(true);
    }
    // Runs parallel to destinations_: entry i is the id of the entity sent to destination i, 0 for
    // the default.
    sent_.assign(static_cast<std::size_t>(destinations_->count()), 0);
    for (W_TList_Iterator<Hex_Pair> it(production()->output_list);
         Hex_Pair* pair = it.next_item();) {
        // A pair holds a destination id and an entity id. With destinations 7 and 9, the pair (9,
        // 4) gives sent_ = {0, 4}. A pair whose destination is no longer a branch is skipped, and
        // of two for the same destination the later counts.
        const int slot = destinations_->index_of_id(pair->first_id);
        if (slot >= 0) {
            sent_[static_cast<std::size_t>(slot)] = pair->second_id;
        }
    }
    if (TComboBox* choices = combo_box(kEntitiesId)) {
        fill_entity_choices(*choices, *entities_);
        choices->SetSelIndex(0);
    }
    if (TListBox* list = list_box(kDestinationsId)) {
        for (int i = 0; i < destinations_->count(); ++i) {
            list->AddString(line_text(i).c_str());
        }
    }
    return result;
}

// An id that is no longer found shows the default mark just like 0, but it stays in sent_ and is
// written back if the list is rebuilt.
std::string Sim_Production_Dialog::entity_name(std::uint32_t id) const {
    const Qx3_Object* entity = id == 0 || !entities_ ? nullptr : entities_->find_by_id(id);
    return entity == nullptr ? sim_string(sim_default_entity_mark) : entity->name_text();
}

std::string Sim_Production_Dialog::line_text(int destination) const {
    const Qx3_Linkable* element = destinations_ ? destinations_->item_at(destination) : nullptr;
    if (element == nullptr) {
        return {};
    }
    const std::string name = element->name_text();
    // Each line has its own tab stop, one past the length of its name: a name of 5 characters gets
    // stop 6.
    return sim_tab_line(name, entity_name(sent_[static_cast<std::size_t>(destination)]),
                        static_cast<std::int32_t>(name.size()) + 1, widths_.table());
}

void Sim_Production_Dialog::change_entity() {
    TListBox* list = list_box(kDestinationsId);
    const int line = list == nullptr ? -1 : list->GetSelIndex();
    // There is one entry in sent_ per list line, so this also guards the index used below.
    if (line < 0 || static_cast<std::size_t>(line) >= sent_.size()) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    TComboBox* choices = combo_box(kEntitiesId);
    const int choice = choices == nullptr ? 0 : choices->GetSelIndex();
    const Qx3_Object* entity = choice > 0 && entities_ ? entities_->item_at(choice - 1) : nullptr;
    sent_[static_cast<std::size_t>(line)] = entity == nullptr ? 0 : entity->id();
    list->DeleteString(line);
    list->InsertString(line_text(line).c_str(), line);
    list->SetSelIndex(line);
    changed_ = true;
}

void Sim_Production_Dialog::CmOk() {
    Sim_Production_Mach* machine = production();
    if (machine == nullptr) {
        return;
    }
    // Without a change the stored pairs stay as read, including those for former branches. After
    // one the list is rebuilt with a pair for each present destination, also where the entity id
    // is 0.
    if (changed_) {
        machine->output_list.clear();
        for (int i = 0; i < destinations_->count(); ++i) {
            append_owned(machine->output_list,
                         std::make_unique<Hex_Pair>(Hex_Pair{destinations_->item_at(i)->id(),
                                                             sent_[static_cast<std::size_t>(i)]}));
        }
    }
    common_ok();
}

// ---- the table ----

int edit_junction_logic(Qx3_Junction& junction, TWindow* parent) {
    // The result is that of the dialog opened here. For the OR types it is OK even if the
    // follow-up dialog was cancelled, so it does not tell whether the machine changed.
    const Qx3_Junction_Type type = junction.type();
    if (type == Qx3_Junction_Type::async_or || type == Qx3_Junction_Type::sync_or) {
        return run_and_delete_dialog(std::make_unique<Sim_OR_Dialog>(junction, parent));
    }
    if (type == Qx3_Junction_Type::exclusive_or) {
        return run_and_delete_dialog(std::make_unique<Sim_Single_Dialog>(junction, parent));
    }
    // The types left over are handled as AND: a fan-in gets an assembly machine, a fan-out a
    // production machine, the same pairing as in Sim_OR_Dialog::CmOk().
    if (junction.is_fan_in()) {
        return run_and_delete_dialog(std::make_unique<Sim_Assembly_Dialog>(junction, parent));
    }
    return run_and_delete_dialog(std::make_unique<Sim_Production_Dialog>(junction, parent));
}
