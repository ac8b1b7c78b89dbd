#pragma once

// The control ids of the dialogs in Icon_Select_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace icon_select_ids {
inline constexpr int kResourceId = 552;
inline constexpr int kFrameId = 399;
inline constexpr int kScrollBarId = 402;
} // namespace icon_select_ids
