#pragma once

// The control ids of the dialogs in UI_Matrix_Print_Opts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_matrix_print_opts_ids {
inline constexpr int kResourceId = 276;
inline constexpr int kTopLabelId = 206;
inline constexpr int kSideLabelId = 207;
inline constexpr int kKitFormId = 142;
inline constexpr int kFontSizeId = 173;
} // namespace ui_matrix_print_opts_ids
