#pragma once

// The control ids of the dialogs in Pool_Filters_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace pool_filters_ids {
inline constexpr int kResourceId = 292;
inline constexpr int kCreatedById = 199;
inline constexpr int kUsedId = 200;
inline constexpr int kUnusedId = 201;
inline constexpr int kCreatorId = 113;
inline constexpr int kHelpId = 231;
} // namespace pool_filters_ids
