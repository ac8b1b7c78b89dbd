#pragma once

// The control ids of the dialogs in Open_Diagram_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace open_diagram_ids {
inline constexpr int kDiagramsId = 384;
inline constexpr int kSelectItemId = 260;
inline constexpr int kLabelId = 172;
inline constexpr int kListId = 111;
inline constexpr int kNameId = 112;
inline constexpr int kCreateId = 961;
inline constexpr int kNewWindowId = 439;
inline constexpr int kExistingWindowId = 440;
} // namespace open_diagram_ids
