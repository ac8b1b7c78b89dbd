#pragma once

// The control ids of the dialogs in UI_Delete_Comp_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_delete_comp_ids {
inline constexpr int kResourceId = 291;
inline constexpr int kListId = 111;
inline constexpr int kDeleteId = 121;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace ui_delete_comp_ids
