#pragma once

// The control ids of the dialogs in UI3_Print_Options_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui3_print_options_ids {
inline constexpr int kResourceId = 303;
inline constexpr int kEntireProjectId = 181;
inline constexpr int kActiveDiagramId = 813;
inline constexpr int kActiveDecompsId = 814;
inline constexpr int kActiveHierarchyId = 826;
inline constexpr int kDiagramFormatId = 810;
inline constexpr int kNodelistFormatId = 811;
inline constexpr int kMatrixFormatId = 812;
inline constexpr int kMatrixGraphicId = 824;
} // namespace ui3_print_options_ids
