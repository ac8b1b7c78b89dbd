#pragma once

// The control ids of the dialogs in Create_Link_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

// The type buttons of the link dialogs; the button order on screen is Precedence, Object
// Flow, Relational.
namespace link_type_button {
inline constexpr int precedence = 971;
inline constexpr int object_flow = 972;
inline constexpr int relational = 973;
} // namespace link_type_button

namespace create_link_ids {
inline constexpr int kResourceId = 377;
inline constexpr int kOriginsId = 998;
inline constexpr int kDestinationsId = 999;
inline constexpr int kFilterId = 197;
inline constexpr int kCreateId = 974;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace create_link_ids

namespace link_details_ids {
inline constexpr int kResourceId = 420;
inline constexpr int kNumberId = 324;
inline constexpr int kDescriptionId = 115;
inline constexpr int kElaborationId = 328;
inline constexpr int kHelpId = 231;
} // namespace link_details_ids
