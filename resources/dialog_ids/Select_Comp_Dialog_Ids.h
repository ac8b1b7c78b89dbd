#pragma once

// The control ids of the dialogs in Select_Comp_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace select_comp_ids {
inline constexpr int kHelpId = 231;
} // namespace select_comp_ids
