#pragma once

// The control ids of the dialogs in Attach_Msg_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace attach_msg_ids {
inline constexpr int kResourceId = 299;
inline constexpr int kRunId = 1455;
} // namespace attach_msg_ids
