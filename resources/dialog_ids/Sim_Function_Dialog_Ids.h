#pragma once

// The control ids of the dialogs in Sim_Function_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace sim_function_ids {
inline constexpr int kResourceId = 512;
inline constexpr int kKindListId = 111;
inline constexpr int kArgumentsId = 105;
} // namespace sim_function_ids
