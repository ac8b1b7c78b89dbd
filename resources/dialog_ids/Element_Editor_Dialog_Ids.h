#pragma once

// The control ids of the dialogs in Element_Editor_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace element_editor_ids {
inline constexpr int kNameId = 112;
inline constexpr int kCreatorId = 113;
inline constexpr int kHelpId = 231;
} // namespace element_editor_ids
