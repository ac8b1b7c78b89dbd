#pragma once

// The control ids of the dialogs in Print_Text_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace print_text_options_ids {
inline constexpr int kResourceId = 271;
inline constexpr int kKitFormId = 142;
inline constexpr int kHeaderId = 146;
inline constexpr int kFooterId = 147;
inline constexpr int kPageNumberId = 148;
inline constexpr int kFontSizeId = 173;
} // namespace print_text_options_ids
