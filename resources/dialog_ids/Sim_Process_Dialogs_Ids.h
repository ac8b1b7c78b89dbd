#pragma once

// The control ids of the dialogs in Sim_Process_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace uob_sim_info_ids {
inline constexpr int kResourceId = 508;
inline constexpr int kLocationId = 361;
inline constexpr int kTimesLabelId = 106;
inline constexpr int kTimesId = 536;
inline constexpr int kNewTimeLabelId = 107;
inline constexpr int kNewTimeId = 537;
inline constexpr int kSetTimeId = 538;
inline constexpr int kBuildFunctionId = 509;
inline constexpr int kRulesLabelId = 108;
inline constexpr int kRulesId = 539;
inline constexpr int kNewRuleLabelId = 109;
inline constexpr int kNewRuleId = 541;
inline constexpr int kSetRuleId = 540;
inline constexpr int kBuildRuleId = 507;
inline constexpr int kObjectsId = 357;
inline constexpr int kTypeChangeId = 567;
inline constexpr int kAttributeValuesId = 581;
inline constexpr int kCostingId = 544;
} // namespace uob_sim_info_ids

namespace uob_sim_object_ids {
inline constexpr int kResourceId = 510;
inline constexpr int kListId = 111;
inline constexpr int kAddId = 961;
inline constexpr int kRemoveId = 963;
inline constexpr int kEditObjectId = 388;
inline constexpr int kDetailId = 964;
inline constexpr int kHeadingId = 965;
} // namespace uob_sim_object_ids
