#pragma once

// The control ids of the dialogs in Export_Database_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace export_database_ids {
inline constexpr int kResourceId = 267;
inline constexpr int kDataSourceRadio = 273;
inline constexpr int kDatabaseRadio = 274;
inline constexpr int kNewDatabaseRadio = 275;
inline constexpr int kSourceList = 111;
inline constexpr int kPathEdit = 276;
inline constexpr int kNewPathEdit = 277;
inline constexpr int kBrowse = 127;
inline constexpr int kBrowseNew = 126;
inline constexpr int kHelpButton = 231;
} // namespace export_database_ids
