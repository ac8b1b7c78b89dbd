#pragma once

// The control ids of the dialogs in Sim_File_Mapping_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_file_mapping_ids {
inline constexpr int kResourceId = 553;
inline constexpr int kListId = 111;
inline constexpr int kNameId = 105;
inline constexpr int kSetId = 380;
inline constexpr int kHelpId = 231;
} // namespace sim_file_mapping_ids
