#pragma once

// The control ids of the dialogs in Merge_Description_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace merge_description_ids {
inline constexpr int kResourceId = 296;
inline constexpr int kNameId = 106;
inline constexpr int kCurrentId = 219;
inline constexpr int kIncomingId = 220;
inline constexpr int kUseCurrentId = 221;
inline constexpr int kUseIncomingId = 222;
inline constexpr int kMergeId = 223;
inline constexpr int kHelpId = 231;
} // namespace merge_description_ids
