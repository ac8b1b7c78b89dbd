#pragma once

// The control ids of the dialogs in UI_Retrieve_Status_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace ui_retrieve_status_ids {
inline constexpr int kResourceId = 286;
inline constexpr int kCountId = 149;
inline constexpr int kListId = 111;
inline constexpr int kPrintId = 139;
inline constexpr int kPrinterSetupId = 138;
} // namespace ui_retrieve_status_ids
