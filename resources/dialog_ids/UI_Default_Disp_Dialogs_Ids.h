#pragma once

// The control ids of the dialogs in UI_Default_Disp_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_default_box_disp_ids {
inline constexpr int kResourceId = 256;
} // namespace ui_default_box_disp_ids

namespace ui_default_link_disp_ids {
inline constexpr int kResourceId = 257;
} // namespace ui_default_link_disp_ids

namespace ui_default_swimlane_disp_ids {
inline constexpr int kResourceId = 258;
} // namespace ui_default_swimlane_disp_ids
