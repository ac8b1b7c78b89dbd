#pragma once

// The control ids of the dialogs in ABC_Cost_Opts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace abc_cost_opts_ids {
inline constexpr int kResourceId = 613;
inline constexpr int kTimeKindId = 788;
inline constexpr int kCostKindId = 789;
inline constexpr int kValueKindId = 790;
inline constexpr int kSetTimeId = 791;
inline constexpr int kSetCostId = 792;
inline constexpr int kSetValueId = 793;
inline constexpr int kTimeSummaryId = 107;
inline constexpr int kCostSummaryId = 108;
inline constexpr int kValueSummaryId = 109;
inline constexpr int kPrimaryId = 750;
inline constexpr int kSecondaryId = 751;
inline constexpr int kPriorityUnknownId = 752;
inline constexpr int kValueAddingId = 753;
inline constexpr int kNonValueAddingId = 754;
inline constexpr int kValueUnknownId = 755;
inline constexpr int kDiscretionaryId = 756;
inline constexpr int kNonDiscretionaryId = 757;
inline constexpr int kDiscretionUnknownId = 758;
} // namespace abc_cost_opts_ids
