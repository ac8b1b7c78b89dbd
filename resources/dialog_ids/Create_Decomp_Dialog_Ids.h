#pragma once

// The control ids of the dialogs in Create_Decomp_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace create_decomp_ids {
inline constexpr int kResourceId = 452;
inline constexpr int kFlowNameId = 112;
inline constexpr int kProcessNameId = 113;
inline constexpr int kCreateId = 383;
inline constexpr int kParentsId = 320;
inline constexpr int kHelpId = 231;
} // namespace create_decomp_ids
