#pragma once

// The control ids of the dialogs in Add_Properties_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace add_properties_ids {
inline constexpr int kResourceId = 262;
inline constexpr int kLabelId = 106;
inline constexpr int kListId = 111;
inline constexpr int kAddId = 118;
inline constexpr int kEditId = 105;
inline constexpr int kRemoveId = 121;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace add_properties_ids
