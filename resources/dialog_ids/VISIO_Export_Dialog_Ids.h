#pragma once

// The control ids of the dialogs in VISIO_Export_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace visio_export_ids {
inline constexpr int kResourceId = 647;
inline constexpr int kTargetId = 923;
inline constexpr int kBrowseId = 290;
inline constexpr int kMapOptionsId = 918;
} // namespace visio_export_ids
