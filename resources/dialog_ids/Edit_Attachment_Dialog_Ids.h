#pragma once

// The control ids of the dialogs in Edit_Attachment_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_attachment_ids {
inline constexpr int kResourceId = 297;
inline constexpr int kOwnerLabelId = 1457;
inline constexpr int kListId = 111;
inline constexpr int kModifyId = 105;
inline constexpr int kRunId = 1455;
inline constexpr int kDeleteId = 121;
inline constexpr int kAddFileId = 118;
inline constexpr int kAddUrlId = 278;
inline constexpr int kUrlId = 279;
} // namespace edit_attachment_ids

namespace edit_single_attachment_ids {
inline constexpr int kResourceId = 300;
inline constexpr int kOwnerLabelId = 1457;
inline constexpr int kTextId = 1454;
inline constexpr int kBrowseId = 1451;
} // namespace edit_single_attachment_ids
