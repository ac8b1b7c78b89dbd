#pragma once

// The control ids of the dialogs in VISIO_Import_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace visio_import_ids {
inline constexpr int kResourceId = 648;
inline constexpr int kSourceEdit = 291;
inline constexpr int kBrowse = 290;
inline constexpr int kMapOptions = 918;
inline constexpr int kHelpButton = 231;
} // namespace visio_import_ids
