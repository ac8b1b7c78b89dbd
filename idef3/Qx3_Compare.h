#pragma once

class Qx_Component;

// Comparators for the list sorts (Qx_Compare form): result -1 when a sorts before b, 1 after,
// 0 when equal or not comparable (either null, or not of the kind named). Items loaded to
// compare are released before returning. Names compare byte-wise after folding to lower case.

// By the numbers of the two process uses' processes; equal numbers give 1.
void compare_uses_by_uob_number(int& result, const Qx_Component* a, const Qx_Component* b);
void compare_uses_by_uob_name(int& result, const Qx_Component* a, const Qx_Component* b);
void compare_state_uses_by_state_name(int& result, const Qx_Component* a, const Qx_Component* b);
void compare_object_uses_by_object_name(int& result, const Qx_Component* a, const Qx_Component* b);
// By kind rank: unknown 1, note 2, source 3, fact 4, constraint 5, property 6, state 7,
// object 8, process 9, anything else 0.
void compare_pool_items_by_kind(int& result, const Qx_Component* a, const Qx_Component* b);

namespace qx3 {
// -1, 0 or 1 as a orders before, with or after b, letter case ignored.
int compare_names_folded(const char* a, const char* b);
} // namespace qx3
