#pragma once

// The control ids of the dialogs in Edit_UOB_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_uob_ids {
inline constexpr int kResourceId = 351;
inline constexpr int kNumberId = 172;
inline constexpr int kIdef0Id = 990;
inline constexpr int kElaborationId = 328;
inline constexpr int kPropertiesId = 187;
inline constexpr int kDecompsId = 383;
inline constexpr int kSimInfoId = 392;
inline constexpr int kAttachmentId = 1450;
inline constexpr int kDescriptionId = 159;
inline constexpr int kNotesId = 116;
inline constexpr int kSourcesId = 117;
inline constexpr int kAnalysisId = 544;
} // namespace edit_uob_ids
