#pragma once

// The control ids of the dialogs in One_Line_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace one_line_ids {
inline constexpr int kResourceId = 282;
inline constexpr int kPromptId = 106;
inline constexpr int kEditId = 105;
inline constexpr int kHelpId = 231;
} // namespace one_line_ids
