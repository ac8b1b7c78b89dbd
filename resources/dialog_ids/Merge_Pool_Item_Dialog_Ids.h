#pragma once

// The control ids of the dialogs in Merge_Pool_Item_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace merge_pool_item_ids {
inline constexpr int kResourceId = 433;
inline constexpr int kListId = 111;
inline constexpr int kChosenId = 432;
inline constexpr int kChooseId = 121;
inline constexpr int kPutBackId = 157;
inline constexpr int kHelpId = 231;
} // namespace merge_pool_item_ids
