#pragma once

// The control ids of the dialogs in Visio_Generation_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace visio_generation_ids {
inline constexpr int kResourceId = 646;
inline constexpr int kEligibleFlowsId = 244;
inline constexpr int kChosenFlowsId = 245;
inline constexpr int kEligibleOstnsId = 954;
inline constexpr int kChosenOstnsId = 955;
inline constexpr int kMoveToGenerateId = 951;
inline constexpr int kMoveBackId = 952;
inline constexpr int kOneDocumentId = 972;
inline constexpr int kDiagramNameId = 950;
inline constexpr int kPrefixHexId = 953;
inline constexpr int kVisioNameId = 970;
inline constexpr int kDoNotSaveId = 971;
inline constexpr int kTargetId = 870;
inline constexpr int kBrowseId = 288;
inline constexpr int kMapOptionsId = 918;
} // namespace visio_generation_ids
