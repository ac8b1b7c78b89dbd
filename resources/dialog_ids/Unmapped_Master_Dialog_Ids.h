#pragma once

// The control ids of the dialogs in Unmapped_Master_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace unmapped_master_ids {
inline constexpr int kResourceId = 652;
inline constexpr int kMasterList = 912;
inline constexpr int kMapOptions = 918;
inline constexpr int kHelpButton = 231;
} // namespace unmapped_master_ids
