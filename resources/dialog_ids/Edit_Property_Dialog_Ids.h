#pragma once

// The control ids of the dialogs in Edit_Property_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_property_ids {
inline constexpr int kResourceId = 255;
inline constexpr int kNameId = 112;
inline constexpr int kCreatorId = 113;
inline constexpr int kTypeListId = 184;
inline constexpr int kDefineTypeId = 151;
inline constexpr int kValueId = 105;
inline constexpr int kDescriptionId = 115;
inline constexpr int kNotesId = 116;
inline constexpr int kSourcesId = 117;
inline constexpr int kHelpId = 231;
inline constexpr int kFirstLabelId = 106;
inline constexpr int kLastLabelId = 110;
} // namespace edit_property_ids
