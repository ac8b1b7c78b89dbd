#pragma once

// The control ids of the dialogs in Misc_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace misc_options_ids {
inline constexpr int kResourceId = 270;
inline constexpr int kBackupId = 124;
inline constexpr int kAutoCreateId = 125;
inline constexpr int kAutoSaveId = 235;
inline constexpr int kIntervalId = 236;
inline constexpr int kCheckXmlId = 268;
} // namespace misc_options_ids

namespace quick_options_ids {
inline constexpr int kResourceId = 272;
inline constexpr int kQuickId = 132;
inline constexpr int kPromptId = 133;
inline constexpr int kNoPromptId = 134;
inline constexpr int kRibbonId = 135;
inline constexpr int kMenuId = 136;
} // namespace quick_options_ids

namespace clipboard_opts_ids {
inline constexpr int kResourceId = 306;
inline constexpr int kSinglePageId = 264;
inline constexpr int kMultiPageId = 265;
inline constexpr int kOneToOneId = 266;
inline constexpr int kMetricId = 267;
} // namespace clipboard_opts_ids
