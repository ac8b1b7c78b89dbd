#pragma once

// The control ids of the dialogs in Cost_Result_Dialogs.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace abc_cost_options_ids {
inline constexpr int kResourceId = 604;
inline constexpr int kReportPathId = 126;
inline constexpr int kReportFormatId = 766;
inline constexpr int kReportBrowseId = 182;
inline constexpr int kCsvPathId = 128;
inline constexpr int kCsvFormatId = 787;
inline constexpr int kCsvBrowseId = 215;
inline constexpr int kRunsId = 801;
inline constexpr int kViewId = 802;
} // namespace abc_cost_options_ids

namespace cost_rollup_ids {
inline constexpr int kResourceId = 605;
inline constexpr int kListId = 111;
inline constexpr int kLabelId = 106;
inline constexpr int kTotalsId = 777;
inline constexpr int kDoneId = 123;
} // namespace cost_rollup_ids

namespace cost_summary_ids {
inline constexpr int kResourceId = 614;
inline constexpr int kLabelId = 106;
} // namespace cost_summary_ids
