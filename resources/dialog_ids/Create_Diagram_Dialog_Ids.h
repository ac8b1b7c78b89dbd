#pragma once

// The control ids of the dialogs in Create_Diagram_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace create_diagram_ids {
inline constexpr int kResourceId = 375;
inline constexpr int kNameId = 112;
inline constexpr int kParentsId = 320;
inline constexpr int kHelpId = 231;
} // namespace create_diagram_ids
