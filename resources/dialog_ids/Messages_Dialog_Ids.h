#pragma once

// The control ids of the dialogs in Messages_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace messages_ids {
inline constexpr int kMessagesId = 289;
inline constexpr int kListId = 111;
inline constexpr int kDoneId = 123;
inline constexpr int kEditId = 105;
inline constexpr int kDeleteId = 121;
inline constexpr int kPrintId = 139;
inline constexpr int kPrinterSetupId = 138;
} // namespace messages_ids
