#pragma once

// The control ids of the dialogs in Edit_State_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_state_ids {
inline constexpr int kResourceId = 356;
inline constexpr int kDescriptionId = 159;
inline constexpr int kNotesId = 116;
inline constexpr int kSourcesId = 117;
inline constexpr int kConstraintsId = 188;
inline constexpr int kAttachmentId = 1450;
} // namespace edit_state_ids

namespace edit_state_constraints_ids {
inline constexpr int kResourceId = 359;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace edit_state_constraints_ids
