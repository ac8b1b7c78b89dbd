#pragma once

// The control ids of the dialogs in Sim_Detail_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_detail_cost_ids {
inline constexpr int kResourceId = 523;
inline constexpr int kListId = 111;
} // namespace sim_detail_cost_ids

namespace sim_detail_measures_ids {
inline constexpr int kListId = 111;
inline constexpr int kSetId = 151;
} // namespace sim_detail_measures_ids

namespace sim_detail_util_ids {
inline constexpr int kResourceId = 522;
inline constexpr int kUtilizationId = 653;
inline constexpr int kIdleId = 654;
inline constexpr int kSetupId = 655;
inline constexpr int kBreakdownId = 656;
} // namespace sim_detail_util_ids

namespace sim_detail_capacity_ids {
inline constexpr int kResourceId = 521;
inline constexpr int kOutputId = 657;
inline constexpr int kProcessTimeId = 658;
inline constexpr int kYieldId = 659;
inline constexpr int kScrapId = 660;
} // namespace sim_detail_capacity_ids
