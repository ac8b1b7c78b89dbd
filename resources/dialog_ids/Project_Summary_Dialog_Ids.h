#pragma once

// The control ids of the dialogs in Project_Summary_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace project_summary_ids {
inline constexpr int kResourceId = 254;
inline constexpr int kNameId = 112;
inline constexpr int kCreatorId = 113;
inline constexpr int kUsedAtId = 114;
inline constexpr int kDescriptionId = 115;
inline constexpr int kAttachmentsId = 1450;
} // namespace project_summary_ids

namespace about_ids {
inline constexpr int kResourceId = 302;
} // namespace about_ids
