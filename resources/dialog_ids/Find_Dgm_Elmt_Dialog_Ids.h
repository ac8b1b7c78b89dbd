#pragma once

// The control ids of the dialogs in Find_Dgm_Elmt_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace find_dgm_elmt_ids {
inline constexpr int kResourceId = 381;
inline constexpr int kListId = 111;
inline constexpr int kSelectId = 396;
inline constexpr int kJustFindId = 397;
inline constexpr int kHelpId = 231;
} // namespace find_dgm_elmt_ids
