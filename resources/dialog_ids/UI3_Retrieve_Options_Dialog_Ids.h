#pragma once

// The control ids of the dialogs in UI3_Retrieve_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui3_retrieve_options_ids {
inline constexpr int kTextImportId = 427;
inline constexpr int kDatabaseImportId = 616;
inline constexpr int kDrawingImportId = 651;
inline constexpr int kRenumberIncomingId = 250;
inline constexpr int kDisplayIdConflictsId = 251;
inline constexpr int kPrependingId = 252;
inline constexpr int kAppendingId = 253;
inline constexpr int kRenameTextId = 254;
inline constexpr int kEntireProjectId = 181;
inline constexpr int kSelectedDiagramId = 814;
} // namespace ui3_retrieve_options_ids
