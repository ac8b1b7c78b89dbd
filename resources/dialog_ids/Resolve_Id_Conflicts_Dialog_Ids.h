#pragma once

// The control ids of the dialogs in Resolve_Id_Conflicts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace resolve_id_conflicts_ids {
inline constexpr int kResourceId = 305;
inline constexpr int kGroupsId = 244;
inline constexpr int kItemsId = 245;
inline constexpr int kRenumberId = 256;
inline constexpr int kStartId = 254;
inline constexpr int kDoneId = 123;
} // namespace resolve_id_conflicts_ids
