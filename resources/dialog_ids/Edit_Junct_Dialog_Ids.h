#pragma once

// The control ids of the dialogs in Edit_Junct_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

// The radio buttons of the five junction types, in type order (Async AND, Sync AND, Async OR,
// Sync OR, XOR), shared by the junction dialogs.
namespace junction_type_button {
inline constexpr int first = 975;
inline constexpr int last = 979;
} // namespace junction_type_button

namespace edit_junct_ids {
inline constexpr int kResourceId = 352;
inline constexpr int kNumberId = 172;
inline constexpr int kFanId = 388;
inline constexpr int kSimInfoId = 392;
inline constexpr int kNotesId = 116;
inline constexpr int kElaborationId = 328;
inline constexpr int kDescriptionId = 159;
inline constexpr int kAttachmentId = 1450;
inline constexpr int kHelpId = 231;
} // namespace edit_junct_ids

namespace junction_prompt_ids {
inline constexpr int kResourceId = 435;
inline constexpr int kHelpId = 231;
} // namespace junction_prompt_ids
