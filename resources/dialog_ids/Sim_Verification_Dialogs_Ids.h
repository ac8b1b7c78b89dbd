#pragma once

// The control ids of the dialogs in Sim_Verification_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_validation_ids {
inline constexpr int kResourceId = 549;
} // namespace sim_validation_ids

namespace sim_validation_options_ids {
inline constexpr int kResourceId = 563;
inline constexpr int kActiveOnlyId = 385;
inline constexpr int kWithDecompsId = 433;
} // namespace sim_validation_options_ids
