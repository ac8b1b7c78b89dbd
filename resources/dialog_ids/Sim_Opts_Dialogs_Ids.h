/*
 * Gives five simulation option dialogs their numbers as compile-time constants, one namespace per
 * dialog. The namespaces let names such as kResourceId repeat with different values, and let one
 * number serve several dialogs. A number has to be unique only among the controls of its own
 * dialog, so check a new value against its own namespace.
 */
#pragma once

// The control ids of the dialogs in Sim_Opts_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_entity_opts_ids {
inline constexpr int kResourceId = 500;
// Equals kResourceId above without clashing, because dialog templates and the controls inside a
// dialog are numbered separately.
inline constexpr int kActiveId = 500;
inline constexpr int kPassiveId = 501;
inline constexpr int kArrivalPointId = 502;
inline constexpr int kSetArrivalId = 503;
inline constexpr int kArrivalTimeId = 505;
inline constexpr int kBatchSizeId = 508;
inline constexpr int kTimeFunctionId = 509;
inline constexpr int kBatchFunctionId = 559;
inline constexpr int kAttributesId = 581;
inline constexpr int kArrivalLabelId = 106;
inline constexpr int kTimeLabelId = 107;
} // namespace sim_entity_opts_ids

namespace sim_dedicated_opts_ids {
inline constexpr int kResourceId = 501;
inline constexpr int kQuantityId = 511;
inline constexpr int kBatchSizeId = 512;
inline constexpr int kBufferSizeId = 580;
inline constexpr int kCostId = 544;
inline constexpr int kCostFunctionId = 509;
inline constexpr int kNoBufferId = 956;
inline constexpr int kDedicatedBufferId = 578;
inline constexpr int kSharedBufferId = 579;
inline constexpr int kNeedsSetupId = 542;
inline constexpr int kBreakdownsId = 543;
inline constexpr int kSetupRulesId = 513;
inline constexpr int kBreakdownRulesId = 514;
} // namespace sim_dedicated_opts_ids

namespace sim_shared_opts_ids {
inline constexpr int kResourceId = 502;
inline constexpr int kQuantityId = 511;
// Differs from the 544 that sim_dedicated_opts_ids gives the same name, so code handling both
// dialogs cannot share one cost constant.
inline constexpr int kCostId = 759;
} // namespace sim_shared_opts_ids

namespace sim_queue_opts_ids {
inline constexpr int kResourceId = 503;
// The same 511 is kQuantityId in the dedicated and shared namespaces.
inline constexpr int kCountId = 511;
inline constexpr int kCapacityId = 519;
inline constexpr int kFrontId = 515;
inline constexpr int kRearId = 516;
inline constexpr int kDelayId = 591;
} // namespace sim_queue_opts_ids

namespace sim_queue_delay_opts_ids {
inline constexpr int kResourceId = 561;
inline constexpr int kNoDelayId = 956;
inline constexpr int kMinimumId = 778;
inline constexpr int kMaximumId = 784;
inline constexpr int kBothId = 592;
inline constexpr int kMinLabelId = 106;
inline constexpr int kMinTimeId = 520;
inline constexpr int kMinFunctionId = 509;
inline constexpr int kMaxLabelId = 107;
inline constexpr int kMaxTimeId = 593;
// The minimum and maximum each need their own function id, 509 and 559, since both sit in this one
// dialog.
inline constexpr int kMaxFunctionId = 559;
} // namespace sim_queue_delay_opts_ids
