#pragma once

// The control ids of the dialogs in Edit_Decomps_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_decomps_ids {
inline constexpr int kResourceId = 425;
inline constexpr int kListId = 111;
inline constexpr int kSwitchViewId = 384;
inline constexpr int kNameId = 112;
inline constexpr int kCreateId = 961;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace edit_decomps_ids
