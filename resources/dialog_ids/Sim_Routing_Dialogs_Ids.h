#pragma once

// The control ids of the dialogs in Sim_Routing_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_probability_ids {
inline constexpr int kResourceId = 509;
inline constexpr int kListId = 111;
inline constexpr int kTotalId = 985;
inline constexpr int kValueId = 531;
inline constexpr int kSetId = 380;
} // namespace sim_probability_ids

namespace sim_sequence_ids {
inline constexpr int kResourceId = 517;
inline constexpr int kListId = 111;
inline constexpr int kUpId = 400;
inline constexpr int kDownId = 401;
inline constexpr int kWaitId = 558;
inline constexpr int kNextId = 568;
} // namespace sim_sequence_ids

namespace sim_general_ids {
inline constexpr int kResourceId = 518;
inline constexpr int kDescriptionId = 105;
} // namespace sim_general_ids

namespace sim_entity_cond_ids {
inline constexpr int kResourceId = 519;
inline constexpr int kEntitiesId = 958;
inline constexpr int kDestinationsId = 999;
inline constexpr int kSetId = 151;
} // namespace sim_entity_cond_ids
