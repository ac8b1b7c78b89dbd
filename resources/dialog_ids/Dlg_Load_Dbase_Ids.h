#pragma once

// The control ids of the dialogs in Dlg_Load_Dbase.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace dlg_load_dbase_ids {
inline constexpr int kResourceId = 268;
inline constexpr int kListId = 111;
} // namespace dlg_load_dbase_ids
