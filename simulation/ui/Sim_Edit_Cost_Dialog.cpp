/*
 * Lists the caller's resources with their costs and writes an edited cost straight into the
 * selected record. List line n stands for item n of the resource list, so lines are added in list
 * order and a changed line returns to its old index. As records change at once, closing only
 * reports whether an assignment took place.
 */
#include "simulation/ui/Sim_Edit_Cost_Dialog.h"

#include "model/W_TList.h"
#include "shell/Qx_Help_Topic.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/ui/Sim_Function_Dialog.h"

namespace {

constexpr const char* initial_cost = "10";
constexpr const char* empty_cost = "0.0";

} // namespace

Sim_Edit_Cost_Dialog::Sim_Edit_Cost_Dialog(W_TList<Sim_Shared>& resources, TWindow* parent)
    : TDialog(parent, kResourceId), resources_(resources) {
    on_notify(kListId, LBN_SELCHANGE, [this] { selection_changed(); });
    on_command(kAssignId, [this] { assign(); });
    on_command(kBuildId, [this] { build_function(); });
    on_command(res_button::done, [this] { done(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Sim_Edit_Cost_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    widths_.measure(*this);
    if (TListBox* list = list_box(kListId)) {
        for (W_TList_Iterator<Sim_Shared> it(resources_); Sim_Shared* resource = it.next_item();) {
            list->AddString(line_text(*resource).c_str());
        }
        list->SetSelIndex(0);
    }
    if (TEdit* cost = edit(kCostId)) {
        cost->LimitText(cost_limit);
        // The opening text is this fixed value, written after the first line is selected; a
        // resource's own cost appears once selection_changed() runs.
        cost->SetText(initial_cost);
    }
    return result;
}

std::string Sim_Edit_Cost_Dialog::line_text(const Sim_Shared& resource) const {
    return sim_tab_line(sim_cut(resource.alias(), alias_shown) + ":", resource.cost, tab_stop,
                        widths_.table());
}

// A missing list or no selection gives a negative line and null, so callers test the pointer
// before they use the line.
Sim_Shared* Sim_Edit_Cost_Dialog::selected(int* line) const {
    const TListBox* list = list_box(kListId);
    *line = list == nullptr ? LB_ERR : list->GetSelIndex();
    return *line < 0 ? nullptr : resources_.item_at(*line);
}

void Sim_Edit_Cost_Dialog::selection_changed() {
    int line = LB_ERR;
    const Sim_Shared* resource = selected(&line);
    TEdit* cost = edit(kCostId);
    if (resource == nullptr || cost == nullptr) {
        return;
    }
    cost->SetText(resource->cost.c_str());
    cost->SetFocus();
    cost->SelectAll();
}

void Sim_Edit_Cost_Dialog::assign() {
    int line = LB_ERR;
    Sim_Shared* resource = selected(&line);
    if (resource == nullptr) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    changed_ = true;
    std::string text = sim_cut(GetDlgItemText(kCostId), cost_limit);
    // An emptied edit is stored as "0.0", so an assignment never leaves the cost blank.
    resource->cost = text.empty() ? std::string(empty_cost) : text;
    TListBox* list = list_box(kListId);
    // The line's text is replaced by deleting and inserting at the same index, which loses the
    // selection; it is therefore set again.
    list->DeleteString(line);
    list->InsertString(line_text(*resource).c_str(), line);
    list->SetSelIndex(line);
    list->SetFocus();
}

void Sim_Edit_Cost_Dialog::build_function() {
    if (define_sim_function_for_item(*this, kCostId) != 1) {
        return;
    }
    int line = LB_ERR;
    // Without a selected resource the built text just stays in the edit; assign() would show its
    // no-selection message here.
    if (selected(&line) != nullptr) {
        assign();
    }
}

void Sim_Edit_Cost_Dialog::done() {
    CloseWindow(changed_ ? IDOK : IDCANCEL);
}
