#pragma once

// The control ids of the dialogs in UI3_Dump_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui3_dump_options_ids {
inline constexpr int kResourceId = 423;
inline constexpr int kListLabelId = 106;
inline constexpr int kFilterPoolsId = 197;
inline constexpr int kEntireProjectId = 181;
inline constexpr int kSelectedPoolsId = 413;
inline constexpr int kActiveDiagramId = 813;
inline constexpr int kActiveDecompsId = 814;
inline constexpr int kActiveHierarchyId = 826;
} // namespace ui3_dump_options_ids
