#pragma once

// The control ids of the dialogs in Cost_Distribution_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace constant_ids {
inline constexpr int kResourceId = 606;
} // namespace constant_ids

namespace normal_ids {
inline constexpr int kResourceId = 607;
} // namespace normal_ids

namespace triangle_ids {
inline constexpr int kResourceId = 608;
} // namespace triangle_ids

namespace uniform_ids {
inline constexpr int kResourceId = 609;
} // namespace uniform_ids

namespace exp_ids {
inline constexpr int kResourceId = 610;
} // namespace exp_ids
