/*
 * Numbers four cost entry dialogs and their controls, with one namespace per dialog so that names
 * such as kNameId can repeat. A control id has to be unique only within its own dialog, which is
 * why 106 can recur in three of them.
 */
#pragma once

// The control ids of the dialogs in Cost_Entry_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace process_cost_ids {
inline constexpr int kResourceId = 600;
inline constexpr int kNameId = 106;
// Time, cost and value keep this order in each run of three, so a kind id plus 3 is its set id:
// 788 gives 791, 790 gives 793.
inline constexpr int kTimeKindId = 788;
inline constexpr int kCostKindId = 789;
inline constexpr int kValueKindId = 790;
inline constexpr int kTimeSummaryId = 107;
inline constexpr int kCostSummaryId = 108;
inline constexpr int kValueSummaryId = 109;
inline constexpr int kSetTimeId = 791;
inline constexpr int kSetCostId = 792;
inline constexpr int kSetValueId = 793;
// 750 to 758 form three runs of three, each closing with its unknown choice; abc_cost_opts_ids
// uses the same numbers.
inline constexpr int kPrimaryId = 750;
inline constexpr int kSecondaryId = 751;
inline constexpr int kActivityUnknownId = 752;
inline constexpr int kValueAddingId = 753;
inline constexpr int kNonValueAddingId = 754;
inline constexpr int kValueUnknownId = 755;
inline constexpr int kDiscretionaryId = 756;
inline constexpr int kNonDiscretionaryId = 757;
inline constexpr int kDiscretionUnknownId = 758;
} // namespace process_cost_ids

namespace object_cost_ids {
inline constexpr int kResourceId = 602;
inline constexpr int kNameId = 106;
inline constexpr int kCostPerTimeId = 759;
inline constexpr int kCostPerUnitId = 760;
inline constexpr int kValuePerUnitId = 761;
} // namespace object_cost_ids

namespace object_use_cost_ids {
inline constexpr int kResourceId = 603;
inline constexpr int kNameId = 106;
inline constexpr int kCountId = 762;
inline constexpr int kPerTimeId = 763;
inline constexpr int kPerActivationId = 764;
inline constexpr int kInputId = 773;
inline constexpr int kControlId = 774;
inline constexpr int kOutputId = 775;
inline constexpr int kMechanismId = 776;
} // namespace object_use_cost_ids

namespace discrete_ids {
inline constexpr int kResourceId = 612;
// 105 is kEditId in add_properties_ids, so it identifies this control only together with its
// dialog.
inline constexpr int kValueId = 105;
inline constexpr int kListId = 111;
inline constexpr int kCreateId = 118;
inline constexpr int kDeleteId = 121;
} // namespace discrete_ids
