#pragma once

// The control ids of the dialogs in UI_Print_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_print_options_ids {
inline constexpr int kWordProcessorId = 182;
inline constexpr int kPrinterId = 183;
inline constexpr int kTextOptionsId = 137;
inline constexpr int kPrinterSetupId = 138;
} // namespace ui_print_options_ids
