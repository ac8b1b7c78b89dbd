/*
 * Runs three small rule dialogs: one assembles a resource rule from listed resources and
 * quantities, one edits a machine's match rule and batch limits, and one picks ship or scrap as an
 * exit rule. Constructors bind the button handlers and keep references to the caller's data, which
 * therefore has to outlive the dialog. EvInitDialog then fills the controls, and CmOk copies them
 * back before handing over to TDialog::CmOk. build_labor_rule_for_item wraps the first dialog, so
 * that another dialog gets the finished rule in one of its edits. The exit rule dialog also writes
 * its record to the project.
 */
#include "simulation/ui/Sim_Rule_Dialogs.h"

#include "model/W_TList.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/ui/Icon_Select_Dialog.h"
#include "simulation/ui/Sim_Dialog_Support.h"

namespace {

// The buffer build_labor_rule_for_item builds into.
constexpr std::size_t item_rule_size = 256;
// An empty rule is stored as this text.
constexpr unsigned empty_rule_text = 5501;

// At most size - 1 characters: what a terminated buffer of size holds.
std::string fit(const std::string& text, std::size_t size) {
    // A size of 0 needs its own case because size - 1 would wrap to the largest std::size_t and
    // nothing would be cut. A size of 256 keeps up to 255 characters.
    return size == 0 ? std::string() : sim_cut(text, size - 1);
}

// The exit rule a location or a machine keeps; null for a record of any other kind.
std::int32_t* exit_rule_of(Sim_Widget& record) {
    // The pointer leads into the record itself, so an assignment through it changes the record.
    if (auto* location = widget_as<Sim_Dedicated>(&record)) {
        return &location->exit_rule;
    }
    if (auto* machine = widget_as<Sim_Machine>(&record)) {
        return &machine->exit_rule;
    }
    return nullptr;
}

} // namespace

// ---- Build_Labor_Rule_Dialog ----

Build_Labor_Rule_Dialog::Build_Labor_Rule_Dialog(W_TList<Sim_Shared>& resources, std::string& text,
                                                 std::size_t text_size, TWindow* parent)
    : TDialog(parent, kResourceId), resources_(resources), text_(text), text_size_(text_size) {
    text_.clear();
    on_command(kUseId, [this] { use(); });
    on_command(kAndId, [this] { connect("AND"); });
    on_command(kOrId, [this] { connect("OR"); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Build_Labor_Rule_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    if (TListBox* list = list_box(kResourcesId)) {
        for (W_TList_Iterator<Sim_Shared> it(resources_); Sim_Shared* resource = it.next_item();) {
            list->AddString(resource->alias().c_str());
        }
    }
    if (TEdit* rule = edit(kRuleId)) {
        rule->LimitText(static_cast<int>(text_size_));
    }
    if (TEdit* quantity = edit(kQuantityId)) {
        quantity->LimitText(quantity_limit);
        quantity->SetUInt(1);
    }
    return result;
}

// Both use() and connect() end here, so a rule that grows too long loses its tail. With a
// text_size_ of 256, 250 characters plus "Crew#12" make 257, and the cut to 255 leaves "Crew#" at
// the end.
void Build_Labor_Rule_Dialog::show_rule(const std::string& rule) {
    SetDlgItemText(kRuleId, fit(rule, text_size_).c_str());
}

void Build_Labor_Rule_Dialog::use() {
    const TListBox* list = list_box(kResourcesId);
    const int line = list == nullptr ? LB_ERR : list->GetSelIndex();
    // The list box line serves as the position in resources_, so the lines must keep the order in
    // which EvInitDialog added them. LB_ERR is negative and ends up as no resource.
    const Sim_Shared* resource = line < 0 ? nullptr : resources_.item_at(line);
    if (resource == nullptr) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    unsigned quantity = GetDlgItemInt(kQuantityId, nullptr);
    // An empty or unreadable quantity comes back as 0 and counts as one unit.
    if (quantity == 0) {
        quantity = 1;
    }
    show_rule(GetDlgItemText(kRuleId) + resource->alias() + "#" + std::to_string(quantity));
}

void Build_Labor_Rule_Dialog::connect(const char* word) {
    const std::string rule = GetDlgItemText(kRuleId);
    // A connecting word needs a term before it, so on an empty rule both buttons act like Use and
    // add no word. Use with "Crew" and 2 gives "Crew#2", and AND then makes it "Crew#2 AND ".
    if (rule.empty()) {
        use();
        return;
    }
    show_rule(rule + " " + word + " ");
}

void Build_Labor_Rule_Dialog::CmOk() {
    std::string rule = fit(GetDlgItemText(kRuleId), text_size_);
    if (rule.empty()) {
        rule = fit(sim_string(empty_rule_text), text_size_);
    }
    text_ = rule;
    TDialog::CmOk();
}

int build_labor_rule_for_item(TDialog& dialog, int edit_id, W_TList<Sim_Shared>& resources) {
    std::string rule;
    // The dialog writes into the local rule by reference, so rule has to be declared before the
    // run and read after it.
    const int result = run_and_delete_dialog(
        std::make_unique<Build_Labor_Rule_Dialog>(resources, rule, item_rule_size, &dialog));
    if (result != IDOK) {
        return 0;
    }
    dialog.SetDlgItemText(edit_id, rule.c_str());
    return 1;
}

// ---- Build_Or_Rule_Dialog ----

Build_Or_Rule_Dialog::Build_Or_Rule_Dialog(Sim_Single_Mach& machine, TWindow* parent)
    : TDialog(parent, kResourceId), machine_(machine) {
    on_command(kIconId, [this] { choose_icon(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Build_Or_Rule_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    if (TEdit* rule = edit(kRuleId)) {
        rule->LimitText(rule_limit);
        if (!machine_.match_rule.empty()) {
            rule->SetText(machine_.match_rule.c_str());
        }
    }
    const std::pair<int, std::int32_t> counts[] = {{kMinimumId, machine_.match_min},
                                                   {kMaximumId, machine_.match_max}};
    for (const auto& [id, value] : counts) {
        if (TEdit* count = edit(id)) {
            count->LimitText(count_limit);
            // A limit of 0 is shown as an empty edit, and CmOk reads an empty edit back as 0, so
            // the value survives opening and OK.
            if (value != 0) {
                count->SetText(std::to_string(value).c_str());
            }
        }
    }
    return result;
}

void Build_Or_Rule_Dialog::choose_icon() {
    // The chooser works on a copy, so leaving it without OK keeps the machine's icon.
    std::int32_t icon = machine_.icon();
    if (run_and_delete_dialog(std::make_unique<Icon_Select_Dialog>(&icon, this)) == IDOK) {
        machine_.set_icon(icon);
    }
}

void Build_Or_Rule_Dialog::CmOk() {
    const TEdit* rule = edit(kRuleId);
    // An edit the user has not touched leaves match_rule exactly as stored.
    if (rule != nullptr && rule->IsModified()) {
        machine_.match_rule = rule->GetText();
    }
    // Five digits at most: every count the edits hold fits.
    machine_.match_min = static_cast<std::int32_t>(GetDlgItemInt(kMinimumId, nullptr));
    machine_.match_max = static_cast<std::int32_t>(GetDlgItemInt(kMaximumId, nullptr));
    TDialog::CmOk();
}

// ---- Sim_Exit_Rule_Dialog ----

Sim_Exit_Rule_Dialog::Sim_Exit_Rule_Dialog(Sim_Widget& record, Qx_Project& project, TWindow* parent)
    : TDialog(parent, kResourceId), record_(record), project_(project) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Sim_Exit_Rule_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    const std::int32_t* kept = exit_rule_of(record_);
    const std::int32_t rule = kept != nullptr ? *kept : Sim_Machine::exit_ship;
    if (rule == Sim_Machine::exit_scrap) {
        button(kScrapId)->SetCheck(BF_CHECKED);
    } else if (rule == Sim_Machine::exit_ship) {
        button(kShipId)->SetCheck(BF_CHECKED);
    }
    return result;
}

void Sim_Exit_Rule_Dialog::CmOk() {
    const TButton* scrap = button(kScrapId);
    const std::int32_t rule = scrap != nullptr && scrap->GetCheck() == BF_CHECKED
                                  ? Sim_Machine::exit_scrap
                                  : Sim_Machine::exit_ship;
    // A record without an exit rule is neither changed nor written, and OK just closes the dialog.
    // Otherwise the rule is set first, so that the project receives the new value.
    if (std::int32_t* kept = exit_rule_of(record_)) {
        *kept = rule;
        record_.write_to_project(project_);
    }
    TDialog::CmOk();
}
