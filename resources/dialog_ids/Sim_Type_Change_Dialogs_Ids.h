#pragma once

// The control ids of the dialogs in Sim_Type_Change_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_entity_type_change_ids {
inline constexpr int kResourceId = 555;
inline constexpr int kInputsId = 111;
inline constexpr int kOutputsId = 244;
inline constexpr int kEntitiesId = 958;
inline constexpr int kChangeId = 151;
} // namespace sim_entity_type_change_ids
