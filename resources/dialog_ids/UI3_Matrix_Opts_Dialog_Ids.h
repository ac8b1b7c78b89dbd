#pragma once

// The control ids of the dialogs in UI3_Matrix_Opts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_matrix_opts_ids {
inline constexpr int kTopLabelId = 206;
inline constexpr int kSideLabelId = 207;
inline constexpr int kFaceId = 145;
inline constexpr int kSizeId = 173;
inline constexpr int kColorListId = 202;
inline constexpr int kChooseColorId = 203;
inline constexpr int kSampleId = 208;
} // namespace ui_matrix_opts_ids

namespace ui3_matrix_opts_ids {
inline constexpr int kResourceId = 275;
} // namespace ui3_matrix_opts_ids

namespace ui_nodelist_opts_ids {
inline constexpr int kIconsId = 194;
inline constexpr int kNodeCharsId = 176;
inline constexpr int kFaceId = 145;
inline constexpr int kSizeId = 173;
} // namespace ui_nodelist_opts_ids

namespace ui3_nodelist_opts_ids {
inline constexpr int kResourceId = 402;
inline constexpr int kAlphabeticalId = 434;
inline constexpr int kPrecedenceId = 435;
} // namespace ui3_nodelist_opts_ids
