#pragma once

// The control ids of the dialogs in UI3_Diagram_Opts_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_diagram_opts_ids {
inline constexpr int kFaceId = 145;
inline constexpr int kSizeId = 173;
inline constexpr int kZoomId = 174;
inline constexpr int kSampleId = 208;
} // namespace ui_diagram_opts_ids

namespace ui3_diagram_opts_ids {
inline constexpr int kResourceId = 400;
inline constexpr int kLinkIdsId = 172;
inline constexpr int kReplaceMarkedId = 409;
inline constexpr int kCustomDisplayId = 257;
inline constexpr int kPresentationId = 258;
inline constexpr int kStackReferentsId = 304;
inline constexpr int kSwimLanesId = 665;
inline constexpr int kEnhancedId = 953;
inline constexpr int kStandardId = 954;
inline constexpr int kNoNumbersId = 956;
inline constexpr int kPresentationGroupId = 260;
inline constexpr int kNewItemLabelId = 261;
inline constexpr int kRedrawId = 262;
inline constexpr int kToBottomId = 263;
inline constexpr int kBoxDisplayId = 477;
inline constexpr int kLinkDisplayId = 478;
inline constexpr int kSwimLaneDisplayId = 479;
} // namespace ui3_diagram_opts_ids
