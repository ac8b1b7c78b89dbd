#pragma once

// The control ids of the dialogs in Sim_Object_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_object_ids {
inline constexpr int kAliasId = 504;
inline constexpr int kIconId = 194;
} // namespace sim_object_ids

namespace sim_dedicated_ids {
inline constexpr int kCostGroupId = 242;
} // namespace sim_dedicated_ids

namespace sim_queue_ids {
inline constexpr int kOrderGroupId = 109;
inline constexpr int kCapacityLabelId = 106;
inline constexpr int kQuantityLabelId = 107;
} // namespace sim_queue_ids

namespace sim_transport_ids {
inline constexpr int kResourceId = 504;
} // namespace sim_transport_ids

namespace sim_logical_ids {
inline constexpr int kResourceId = 505;
} // namespace sim_logical_ids
