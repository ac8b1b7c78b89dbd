#pragma once

// The control ids of the dialogs in Diagram_Summary_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace diagram_summary_ids {
inline constexpr int kResourceId = 419;
inline constexpr int kParentId = 951;
inline constexpr int kNumberId = 172;
inline constexpr int kNameId = 112;
inline constexpr int kCreatorId = 113;
inline constexpr int kRevisionId = 158;
inline constexpr int kReviewStatusId = 111;
inline constexpr int kPurposeId = 160;
inline constexpr int kViewpointId = 161;
inline constexpr int kContextId = 162;
inline constexpr int kDescriptionId = 115;
inline constexpr int kElaborationId = 328;
inline constexpr int kNotesId = 116;
inline constexpr int kSourcesId = 117;
inline constexpr int kAttachmentId = 1450;
inline constexpr int kHelpId = 231;
} // namespace diagram_summary_ids
