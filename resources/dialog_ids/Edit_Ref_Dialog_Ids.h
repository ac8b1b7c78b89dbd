#pragma once

// The control ids of the dialogs in Edit_Ref_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_ref_ids {
inline constexpr int kResourceId = 357;
inline constexpr int kIdentifierId = 172;
inline constexpr int kTypeId = 315;
inline constexpr int kAttachId = 311;
inline constexpr int kDetachId = 312;
inline constexpr int kEditRefedId = 313;
inline constexpr int kDescriptionId = 159;
inline constexpr int kNotesId = 116;
inline constexpr int kAttachmentId = 1450;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace edit_ref_ids
