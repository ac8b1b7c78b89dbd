#pragma once

// The control ids of the dialogs in Sim_Export_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_export_options_ids {
inline constexpr int kResourceId = 554;
inline constexpr int kActiveOnlyId = 385;
inline constexpr int kExpandedId = 433;
inline constexpr int kHelpId = 231;
} // namespace sim_export_options_ids
