#pragma once

// The control ids of the dialogs in Sim_Junction_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_or_ids {
inline constexpr int kResourceId = 513;
inline constexpr int kXorId = 979;
inline constexpr int kAndId = 976;
inline constexpr int kSpecialId = 978;
inline constexpr int kWaitId = 558;
} // namespace sim_or_ids

namespace sim_machine_ids {
inline constexpr int kAliasId = 504;
inline constexpr int kIconId = 194;
} // namespace sim_machine_ids

namespace sim_single_ids {
inline constexpr int kResourceId = 514;
inline constexpr int kProbabilityId = 531;
inline constexpr int kSequenceId = 532;
inline constexpr int kGeneralId = 533;
inline constexpr int kEntityId = 534;
inline constexpr int kDetailId = 392;
} // namespace sim_single_ids

namespace sim_assembly_ids {
inline constexpr int kResourceId = 516;
inline constexpr int kSingleId = 576;
inline constexpr int kAssemblyId = 577;
inline constexpr int kWaitRuleId = 558;
inline constexpr int kNextRuleId = 568;
inline constexpr int kOutputEntityId = 111;
} // namespace sim_assembly_ids

namespace sim_production_ids {
inline constexpr int kResourceId = 515;
inline constexpr int kDestinationsId = 999;
inline constexpr int kEntitiesId = 958;
inline constexpr int kChangeId = 151;
} // namespace sim_production_ids
