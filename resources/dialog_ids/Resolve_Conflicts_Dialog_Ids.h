#pragma once

// The control ids of the dialogs in Resolve_Conflicts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace resolve_conflicts_ids {
inline constexpr int kResourceId = 304;
inline constexpr int kExistingId = 244;
inline constexpr int kIncomingId = 245;
inline constexpr int kCombineId = 225;
inline constexpr int kRenameId = 255;
inline constexpr int kPrependingId = 252;
inline constexpr int kAppendingId = 253;
inline constexpr int kRenameTextId = 254;
inline constexpr int kDoneId = 123;
} // namespace resolve_conflicts_ids
