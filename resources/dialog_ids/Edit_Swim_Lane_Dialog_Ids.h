#pragma once

// The control ids of the dialogs in Edit_Swim_Lane_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_swim_lane_ids {
inline constexpr int horizontal_resource = 386;
inline constexpr int vertical_resource = 387;
inline constexpr int kListId = 111;
inline constexpr int kEditId = 105;
inline constexpr int kMoveUpId = 400;
inline constexpr int kMoveDownId = 401;
inline constexpr int kExpungeId = 963;
inline constexpr int kNewNameId = 112;
inline constexpr int kCreateId = 961;
inline constexpr int kAddObjectId = 439;
inline constexpr int kRoleId = 958;
inline constexpr int kRoleCreateId = 991;
} // namespace edit_swim_lane_ids
