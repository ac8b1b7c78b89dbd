#pragma once

// The control ids of the dialogs in XML_Generation_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace xml_generation_ids {
inline constexpr int kResourceId = 642;
inline constexpr int kTargetPathId = 870;
inline constexpr int kBrowseFolderId = 288;
inline constexpr int kFileNameId = 872;
} // namespace xml_generation_ids
