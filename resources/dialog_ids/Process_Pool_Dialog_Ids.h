#pragma once

// The control ids of the dialogs in Process_Pool_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace qx3_pool_ids {
inline constexpr int kMergeTemplate = 432;
inline constexpr int kMergeId = 223;
} // namespace qx3_pool_ids
