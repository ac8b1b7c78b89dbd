#pragma once

// The control ids of the dialogs in Sim_Setup_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_rule_owner_ids {
inline constexpr int kRuleId = 507;
inline constexpr int kBuildRuleId = 540;
} // namespace sim_rule_owner_ids

namespace sim_setup_ids {
inline constexpr int kResourceId = 506;
inline constexpr int kPartChangeId = 521;
inline constexpr int kValueChangeId = 522;
inline constexpr int kOperationsId = 523;
inline constexpr int kOpsBeforeId = 524;
inline constexpr int kOpsBetweenId = 535;
inline constexpr int kSetupTimeId = 525;
inline constexpr int kTimeFunctionId = 509;
inline constexpr int kRuleLabelId = 106;
inline constexpr int kDescriptionId = 115;
} // namespace sim_setup_ids

namespace sim_breakdown_ids {
inline constexpr int kResourceId = 507;
inline constexpr int kBusyTimeId = 526;
inline constexpr int kAvailableTimeId = 527;
inline constexpr int kOperationsId = 523;
inline constexpr int kSetupRequiredId = 530;
inline constexpr int kPercentLabelId = 704;
inline constexpr int kPercentId = 703;
inline constexpr int kOpsLabelId = 705;
inline constexpr int kOpsBetweenId = 535;
inline constexpr int kBetweenLabelId = 709;
inline constexpr int kBetweenId = 528;
inline constexpr int kBetweenFunctionId = 509;
inline constexpr int kRepairId = 529;
inline constexpr int kRepairFunctionId = 559;
inline constexpr int kRuleLabelId = 710;
} // namespace sim_breakdown_ids
