#pragma once

// The control ids of the dialogs in UI3_Disp_Swim_Lane_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui3_disp_swim_lane_ids {
inline constexpr int kResourceId = 385;
inline constexpr int kNameId = 986;
inline constexpr int kHeightId = 511;
} // namespace ui3_disp_swim_lane_ids
