#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Edit_Cost_Dialog_Ids.h"
#include "simulation/ui/Sim_Dialog_Support.h"

#include <string>

class Sim_Shared;
template <class T> class W_TList;

// "Resource Costs" (dialog 524): the cost per unit of time of each resource a process uses.
// Assign gives the selected resource the edit's text; Done answers OK only after an Assign,
// so that the caller stores the resources only then. The resources are the caller's.
class Sim_Edit_Cost_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_edit_cost_ids::kResourceId;
    static constexpr int kListId = sim_edit_cost_ids::kListId;
    static constexpr int kCostId = sim_edit_cost_ids::kCostId;
    static constexpr int kAssignId = sim_edit_cost_ids::kAssignId;
    static constexpr int kBuildId = sim_edit_cost_ids::kBuildId;
    static constexpr unsigned kHelpContext = 2219;
    static constexpr int cost_limit = 255;
    // Aliases show with at most this many characters, the cost at this tab stop.
    static constexpr std::size_t alias_shown = 19;
    static constexpr std::int32_t tab_stop = 21;

    Sim_Edit_Cost_Dialog(W_TList<Sim_Shared>& resources, TWindow* parent);

    bool EvInitDialog() override;
    void set_char_widths(const Char_Width_Table& widths) { widths_.set(widths); }
    std::string line_text(const Sim_Shared& resource) const;

private:
    void selection_changed();
    void assign();
    void build_function();
    void done();
    Sim_Shared* selected(int* line) const;

    W_TList<Sim_Shared>& resources_;
    Dialog_Char_Widths widths_;
    bool changed_ = false;
};
