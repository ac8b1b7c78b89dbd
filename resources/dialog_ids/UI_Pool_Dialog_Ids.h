#pragma once

// The control ids of the dialogs in UI_Pool_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_pool_ids {
inline constexpr int kPoolTemplate = 283;
inline constexpr int kLabelId = 106;
inline constexpr int kListId = 111;
inline constexpr int kNameId = 112;
inline constexpr int kCreateNewId = 118;
inline constexpr int kSearchId = 119;
inline constexpr int kEditId = 105;
inline constexpr int kUsageId = 120;
inline constexpr int kDuplicateId = 195;
inline constexpr int kMoveId = 196;
inline constexpr int kExpungeId = 122;
inline constexpr int kPrintId = 129;
inline constexpr int kAlphabetizeId = 180;
inline constexpr int kFilterId = 197;
inline constexpr int kSetFilterId = 198;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace ui_pool_ids
