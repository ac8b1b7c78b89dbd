#pragma once

// The control ids of the dialogs in HTML_Launch_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace html_launch_ids {
inline constexpr int kResourceId = 654;
inline constexpr int kLaunchId = 904;
inline constexpr int kCompileId = 905;
} // namespace html_launch_ids
