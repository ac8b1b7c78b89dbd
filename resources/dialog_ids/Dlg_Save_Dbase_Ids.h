#pragma once

// The control ids of the dialogs in Dlg_Save_Dbase.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace dlg_save_dbase_ids {
inline constexpr int kResourceId = 266;
inline constexpr int kListId = 111;
inline constexpr int kNameEdit = 112;
inline constexpr int kVersionEdit = 113;
inline constexpr int kHelpButton = 9;
} // namespace dlg_save_dbase_ids
