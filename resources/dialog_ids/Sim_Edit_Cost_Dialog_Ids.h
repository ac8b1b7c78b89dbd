#pragma once

// The control ids of the dialogs in Sim_Edit_Cost_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_edit_cost_ids {
inline constexpr int kResourceId = 524;
inline constexpr int kListId = 111;
inline constexpr int kCostId = 105;
inline constexpr int kAssignId = 150;
inline constexpr int kBuildId = 509;
} // namespace sim_edit_cost_ids
