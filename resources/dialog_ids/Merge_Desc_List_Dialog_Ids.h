#pragma once

// The control ids of the dialogs in Merge_Desc_List_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace merge_desc_list_ids {
inline constexpr int kResourceId = 295;
inline constexpr int kListId = 111;
inline constexpr int kEditId = 105;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace merge_desc_list_ids
