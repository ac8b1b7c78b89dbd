#pragma once

// The control ids of the dialogs in Create_Ref_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace create_ref_ids {
inline constexpr int kResourceId = 379;
inline constexpr int kInformationalId = 307;
inline constexpr int kGotoId = 308;
inline constexpr int kCallAndWaitId = 309;
inline constexpr int kCallAndContinueId = 310;
inline constexpr int kProcessId = 301;
inline constexpr int kScenarioId = 302;
inline constexpr int kObjectId = 303;
inline constexpr int kOstnId = 304;
inline constexpr int kNoteId = 305;
inline constexpr int kJunctionId = 306;
inline constexpr int kListId = 999;
inline constexpr int kCreateId = 356;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace create_ref_ids
