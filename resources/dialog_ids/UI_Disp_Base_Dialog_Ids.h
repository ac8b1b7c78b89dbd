#pragma once

// The control ids of the dialogs in UI_Disp_Base_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_disp_base_ids {
inline constexpr int kCustomId = 228;
inline constexpr int kStyleId = 212;
inline constexpr int kWidthId = 213;
inline constexpr int kColorId = 214;
inline constexpr int kStyleLabelId = 106;
inline constexpr int kWidthLabelId = 107;
inline constexpr int kColorLabelId = 110;
inline constexpr int kTerminatorId = 211;
inline constexpr int kFontId = 210;
inline constexpr int kBrowseId = 215;
inline constexpr int kShowBitmapId = 216;
inline constexpr int kAboveId = 217;
inline constexpr int kBelowId = 218;
inline constexpr int kBitmapFileId = 105;
inline constexpr int kBitmapLabelId = 108;
inline constexpr int kNamePositionId = 109;
inline constexpr int kBitmapGroupId = 230;
inline constexpr int kDefaultId = 237;
} // namespace ui_disp_base_ids
