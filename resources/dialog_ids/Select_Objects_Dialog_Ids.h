#pragma once

// The control ids of the dialogs in Select_Objects_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace select_objects_ids {
inline constexpr int kResourceId = 383;
inline constexpr int kKindId = 388;
inline constexpr int kSetTypeId = 151;
} // namespace select_objects_ids
