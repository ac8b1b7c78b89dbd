#pragma once

// The control ids of the dialogs in VISIO_Export_Map_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace visio_export_map_ids {
inline constexpr int kResourceId = 649;
} // namespace visio_export_map_ids
