#pragma once

// The control ids of the dialogs in UI_Job_Status.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace abort_op_ids {
inline constexpr int kResourceId = 288;
inline constexpr int kOperationId = 153;
inline constexpr int kCounterLabelId = 154;
inline constexpr int kCountId = 155;
inline constexpr int kErrorsId = 156;
inline constexpr int kStopId = 103;
} // namespace abort_op_ids
