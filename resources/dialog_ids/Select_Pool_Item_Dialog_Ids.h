#pragma once

// The control ids of the dialogs in Select_Pool_Item_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace select_pool_item_ids {
inline constexpr int kResourceId = 261;
inline constexpr int kListId = 111;
inline constexpr int kAlphabetizeId = 180;
inline constexpr int kNameId = 112;
inline constexpr int kCreateNewId = 118;
inline constexpr int kHelpId = 231;
} // namespace select_pool_item_ids
