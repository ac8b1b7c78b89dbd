#pragma once

// The control ids of the dialogs in UI_Node_Print_Opts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_node_print_opts_ids {
inline constexpr int kResourceId = 277;
inline constexpr int kIconsId = 194;
inline constexpr int kTrianglesId = 193;
inline constexpr int kKitFormId = 142;
inline constexpr int kFontSizeId = 173;
} // namespace ui_node_print_opts_ids
