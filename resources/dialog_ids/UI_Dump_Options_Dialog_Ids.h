#pragma once

// The control ids of the dialogs in UI_Dump_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_dump_options_ids {
inline constexpr int kListId = 111;
} // namespace ui_dump_options_ids
