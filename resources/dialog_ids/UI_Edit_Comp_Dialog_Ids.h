#pragma once

// The control ids of the dialogs in UI_Edit_Comp_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_edit_comp_ids {
inline constexpr int kResourceId = 263;
inline constexpr int kListId = 111;
inline constexpr int kEditId = 105;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace ui_edit_comp_ids
