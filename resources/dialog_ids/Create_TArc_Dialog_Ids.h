#pragma once

// The control ids of the dialogs in Create_TArc_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace create_tarc_ids {
inline constexpr int kResourceId = 378;
inline constexpr int kOriginsId = 998;
inline constexpr int kDestinationsId = 999;
inline constexpr int kCreateId = 974;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace create_tarc_ids
