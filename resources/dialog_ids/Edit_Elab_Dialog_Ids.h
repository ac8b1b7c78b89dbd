#pragma once

// The control ids of the dialogs in Edit_Elab_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_elab_ids {
inline constexpr int kResourceId = 353;
inline constexpr int kObjectsId = 958;
inline constexpr int kAddObjectId = 991;
inline constexpr int kEditObjectId = 357;
inline constexpr int kRemoveObjectId = 994;
inline constexpr int kFactsId = 987;
inline constexpr int kAddFactId = 992;
inline constexpr int kEditFactId = 358;
inline constexpr int kRemoveFactId = 995;
inline constexpr int kConstraintsId = 988;
inline constexpr int kAddConstraintId = 993;
inline constexpr int kEditConstraintId = 359;
inline constexpr int kRemoveConstraintId = 996;
inline constexpr int kDoneId = 123;
inline constexpr int kHelpId = 231;
} // namespace edit_elab_ids
