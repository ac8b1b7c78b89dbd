#pragma once

// The control ids of the dialogs in Sim_Attribute_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace set_attributes_ids {
inline constexpr int kResourceId = 558;
inline constexpr int kFixedId = 583;
inline constexpr int kVariableId = 584;
inline constexpr int kListId = 586;
inline constexpr int kNameId = 112;
inline constexpr int kTypeId = 388;
inline constexpr int kValueId = 582;
inline constexpr int kNewId = 151;
inline constexpr int kUpdateId = 380;
inline constexpr int kDeleteId = 963;
} // namespace set_attributes_ids

namespace set_attribute_values_ids {
inline constexpr int kResourceId = 559;
inline constexpr int kEntitiesId = 585;
inline constexpr int kAttributesId = 586;
inline constexpr int kSettingsId = 111;
inline constexpr int kBeginningId = 587;
inline constexpr int kEndId = 588;
inline constexpr int kValueId = 582;
inline constexpr int kSetId = 151;
} // namespace set_attribute_values_ids
