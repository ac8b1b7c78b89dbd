#pragma once

// The control ids of the dialogs in UI3_Print_Pool_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui3_print_pool_options_ids {
inline constexpr int kResourceId = 273;
} // namespace ui3_print_pool_options_ids
