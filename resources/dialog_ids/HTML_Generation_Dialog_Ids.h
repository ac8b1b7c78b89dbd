#pragma once

// The control ids of the dialogs in HTML_Generation_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace html_generation_ids {
inline constexpr int kResourceId = 641;
inline constexpr int kTargetPathId = 870;
inline constexpr int kBrowseFolderId = 288;
inline constexpr int kStartPageId = 872;
inline constexpr int kHtmId = 246;
inline constexpr int kHtmlId = 247;
inline constexpr int kNoFramesId = 887;
inline constexpr int kTwoFramesId = 885;
inline constexpr int kThreeFramesId = 886;
inline constexpr int kEmailId = 893;
inline constexpr int kIndexOnlyId = 888;
inline constexpr int kAllPagesId = 889;
inline constexpr int kEmailSubjectId = 894;
inline constexpr int kNoPoolItemsId = 890;
inline constexpr int kStaticListId = 891;
inline constexpr int kPullDownId = 892;
inline constexpr int kIndexSheetOnId = 895;
inline constexpr int kIndexSheetId = 896;
inline constexpr int kBrowseIndexSheetId = 897;
inline constexpr int kModelSheetOnId = 898;
inline constexpr int kModelSheetId = 899;
inline constexpr int kBrowseModelSheetId = 900;
inline constexpr int kHelpProjectOnId = 901;
inline constexpr int kHelpProjectNameId = 323;
inline constexpr int kPrinterResolutionId = 903;
} // namespace html_generation_ids
