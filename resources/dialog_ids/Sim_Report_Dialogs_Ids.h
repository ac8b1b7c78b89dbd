#pragma once

// The control ids of the dialogs in Sim_Report_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_reports_ids {
inline constexpr int kResourceId = 527;
inline constexpr int kCostId = 643;
inline constexpr int kUtilizationId = 644;
inline constexpr int kCapacityId = 647;
inline constexpr int kDetailCostId = 648;
inline constexpr int kDetailUtilizationId = 649;
inline constexpr int kDetailCapacityId = 652;
inline constexpr int kFileNameId = 112;
inline constexpr int kGraphsId = 642;
inline constexpr int kNotesId = 140;
} // namespace sim_reports_ids

namespace sim_graph_ids {
inline constexpr int kResourceId = 550;
} // namespace sim_graph_ids

namespace sim_goals_ids {
inline constexpr int kResourceId = 526;
inline constexpr int kListId = 111;
inline constexpr int kGoalId = 105;
inline constexpr int kAddId = 961;
inline constexpr int kRemoveUnusedId = 963;
} // namespace sim_goals_ids
