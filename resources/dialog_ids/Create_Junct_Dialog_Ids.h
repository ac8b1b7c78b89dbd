#pragma once

// The control ids of the dialogs in Create_Junct_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace create_junct_ids {
inline constexpr int kResourceId = 370;
inline constexpr int kFanInId = 984;
inline constexpr int kFanOutId = 980;
inline constexpr int kCreateId = 356;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace create_junct_ids
