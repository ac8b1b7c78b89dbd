#pragma once

// The control ids of the dialogs in UI_Retrieve_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_retrieve_options_ids {
inline constexpr int kFormatId = 111;
inline constexpr int kRenameIncomingId = 224;
inline constexpr int kCombineId = 225;
inline constexpr int kDisplayNameConflictsId = 227;
inline constexpr int kNameCombine = 1;
inline constexpr int kNameIgnore = 2;
} // namespace ui_retrieve_options_ids
