#pragma once

// The control ids of the dialogs in UI_Disp_Linkable_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_disp_linkable_ids {
inline constexpr int kResourceId = 293;
} // namespace ui_disp_linkable_ids

namespace ui_disp_link_ids {
inline constexpr int kResourceId = 294;
} // namespace ui_disp_link_ids
