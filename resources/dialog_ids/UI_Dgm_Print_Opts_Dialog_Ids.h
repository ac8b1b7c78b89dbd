#pragma once

// The control ids of the dialogs in UI_Dgm_Print_Opts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_dgm_print_opts_ids {
inline constexpr int kResourceId = 434;
inline constexpr int kKitFormId = 142;
inline constexpr int kSqueezeId = 143;
inline constexpr int kMinLabelId = 106;
inline constexpr int kMinSizeId = 204;
inline constexpr int kMaxSizeId = 205;
} // namespace ui_dgm_print_opts_ids

namespace ui3_dgm_print_opts_ids {
inline constexpr int kAlphabeticalId = 434;
inline constexpr int kPrecedenceId = 435;
} // namespace ui3_dgm_print_opts_ids
