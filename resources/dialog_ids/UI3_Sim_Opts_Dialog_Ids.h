#pragma once

// The control ids of the dialogs in UI3_Sim_Opts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui3_sim_opts_ids {
inline constexpr int kResourceId = 556;
inline constexpr int kWitness61Id = 589;
inline constexpr int kWitness7Id = 590;
inline constexpr int kWitness8Id = 600;
inline constexpr int kWitness9Id = 601;
inline constexpr int kIconId = 194;
inline constexpr int kCountId = 599;
inline constexpr int kIdef3SymbolsId = 441;
inline constexpr int kEntityId = 567;
inline constexpr int kResourceButtonId = 568;
inline constexpr int kLocationId = 569;
inline constexpr int kQueueId = 570;
inline constexpr int kProcessId = 571;
} // namespace ui3_sim_opts_ids
