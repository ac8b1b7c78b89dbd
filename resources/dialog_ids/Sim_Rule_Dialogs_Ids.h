#pragma once

// The control ids of the dialogs in Sim_Rule_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace build_labor_rule_ids {
inline constexpr int kResourceId = 528;
inline constexpr int kResourcesId = 111;
inline constexpr int kUseId = 961;
inline constexpr int kQuantityId = 511;
inline constexpr int kAndId = 976;
inline constexpr int kOrId = 978;
inline constexpr int kRuleId = 507;
} // namespace build_labor_rule_ids

namespace build_or_rule_ids {
inline constexpr int kResourceId = 560;
inline constexpr int kRuleId = 507;
inline constexpr int kMinimumId = 594;
inline constexpr int kMaximumId = 595;
inline constexpr int kIconId = 194;
} // namespace build_or_rule_ids

namespace sim_exit_rule_ids {
inline constexpr int kResourceId = 562;
inline constexpr int kShipId = 596;
inline constexpr int kScrapId = 597;
} // namespace sim_exit_rule_ids
