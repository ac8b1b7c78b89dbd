#pragma once

// The control ids of the dialogs in Get_Diagram_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace get_diagram_ids {
inline constexpr int kResourceId = 362;
inline constexpr int kAllLabelId = 453;
inline constexpr int kAllListId = 111;
inline constexpr int kShownLabelId = 455;
inline constexpr int kShownListId = 245;
inline constexpr int kHelpId = 231;
} // namespace get_diagram_ids
