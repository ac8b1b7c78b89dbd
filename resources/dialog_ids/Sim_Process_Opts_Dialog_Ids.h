#pragma once

// The control ids of the dialogs in Sim_Process_Opts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_process_opts_ids {
inline constexpr int kResourceId = 557;
inline constexpr int kProcessTimeId = 575;
inline constexpr int kLocQueueId = 574;
inline constexpr int kEntityId = 572;
inline constexpr int kResourceListId = 573;
} // namespace sim_process_opts_ids
