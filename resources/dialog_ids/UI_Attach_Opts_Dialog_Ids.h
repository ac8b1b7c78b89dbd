#pragma once

// The control ids of the dialogs in UI_Attach_Opts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_attach_opts_ids {
inline constexpr int kDirectoryId = 1456;
inline constexpr int kBrowseId = 288;
} // namespace ui_attach_opts_ids

namespace ui3_attach_opts_ids {
inline constexpr int kResourceId = 298;
} // namespace ui3_attach_opts_ids
