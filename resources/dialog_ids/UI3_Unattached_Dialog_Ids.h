#pragma once

// The control ids of the dialogs in UI3_Unattached_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui3_unattached_ids {
inline constexpr int kResourceId = 430;
inline constexpr int kListId = 111;
inline constexpr int kSelectId = 396;
inline constexpr int kFindId = 397;
inline constexpr int kLinkId = 974;
inline constexpr int kDeleteId = 963;
inline constexpr int kHelpId = 231;
inline constexpr int kCloseId = 123;
} // namespace ui3_unattached_ids
