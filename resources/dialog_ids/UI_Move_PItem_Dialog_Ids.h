#pragma once

// The control ids of the dialogs in UI_Move_PItem_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_move_pitem_ids {
inline constexpr int kResourceId = 290;
inline constexpr int kListId = 111;
inline constexpr int kSetTypeId = 151;
inline constexpr int kHelpId = 231;
inline constexpr int kProcess = 329;
inline constexpr int kObject = 330;
inline constexpr int kObjectState = 332;
inline constexpr int kFact = 331;
inline constexpr int kConstraint = 185;
inline constexpr int kSource = 169;
inline constexpr int kProperty = 186;
inline constexpr int kUnknown = 171;
} // namespace ui_move_pitem_ids
