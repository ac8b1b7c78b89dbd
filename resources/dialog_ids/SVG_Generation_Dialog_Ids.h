#pragma once

// The control ids of the dialogs in SVG_Generation_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace svg_generation_ids {
inline constexpr int kResourceId = 653;
inline constexpr int kEligibleFlowsId = 244;
inline constexpr int kChosenFlowsId = 245;
inline constexpr int kEligibleOstnsId = 954;
inline constexpr int kChosenOstnsId = 955;
inline constexpr int kAddId = 951;
inline constexpr int kRemoveId = 952;
inline constexpr int kDiagramNameId = 950;
inline constexpr int kPrefixId = 953;
inline constexpr int kTargetPathId = 870;
inline constexpr int kBrowseFolderId = 288;
} // namespace svg_generation_ids
