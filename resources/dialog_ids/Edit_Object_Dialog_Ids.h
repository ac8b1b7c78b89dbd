#pragma once

// The control ids of the dialogs in Edit_Object_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_object_ids {
inline constexpr int kResourceId = 355;
inline constexpr int kRoleId = 388;
inline constexpr int kKindId = 551;
inline constexpr int kElaborationId = 328;
inline constexpr int kPropertiesId = 187;
inline constexpr int kSimInfoId = 392;
inline constexpr int kAttachmentId = 1450;
inline constexpr int kDescriptionId = 159;
inline constexpr int kNotesId = 116;
inline constexpr int kSourcesId = 117;
} // namespace edit_object_ids
