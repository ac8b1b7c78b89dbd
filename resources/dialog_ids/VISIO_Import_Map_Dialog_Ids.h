#pragma once

// The control ids of the dialogs in VISIO_Import_Map_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace visio_import_map_ids {
inline constexpr int kResourceId = 650;
} // namespace visio_import_map_ids
