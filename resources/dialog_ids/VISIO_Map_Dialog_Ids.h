#pragma once

// The control ids of the dialogs in VISIO_Map_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace visio_map_ids {
inline constexpr int kMappingListId = 910;
inline constexpr int kElementListId = 911;
inline constexpr int kMasterListId = 912;
inline constexpr int kStencilBrowseId = 913;
inline constexpr int kPairId = 914;
inline constexpr int kUseDefaultId = 915;
inline constexpr int kRemoveId = 916;
inline constexpr int kSaveId = 917;
inline constexpr int kMapFileId = 919;
inline constexpr int kMapBrowseId = 920;
inline constexpr int kStencilFileId = 921;
inline constexpr int kSaveAsId = 922;
} // namespace visio_map_ids
