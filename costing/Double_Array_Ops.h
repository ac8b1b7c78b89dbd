#pragma once

#include "model/W_TArray.h"

#include <span>

// Slot operations on the arrays of discrete values that the cost records and the discrete
// variate keep. With an empty value of 0.0 a value of exactly 0.0 is a free slot: it is
// stored where asked but never counted, and compaction drops it. After every operation here
// the used count is the number of occupied slots.

// Stores value at index, moving the slots from index on one place up; the last slot's value
// drops out unless the array grows. The array grows by its step when index equals the
// capacity or no slot is free. Answers index, or -1 (nothing changed) when index is negative
// or past the capacity, or the array would have to grow and cannot.
int insert_at(W_TArray<double>& array, double value, int index);

// Overwrites slot index, growing by one step when index lies in the step past the capacity.
// Answers index, or -1 (nothing changed) when index is negative, at or past capacity plus
// step, or at or past the capacity of an array that cannot grow.
int replace_at(W_TArray<double>& array, double value, int index);

// Compacts source, then inserts each used value of source into target at the same index, in
// front of what target held. Answers the result of the last insert, 0 for an empty source.
int copy_double_array(W_TArray<double>& source, W_TArray<double>& target);

// Rebuilds array so that slot i holds slots[i] (an empty value leaves the slot free) and the
// used count is the number of occupied slots. The capacity grows in whole steps until the
// slots fit; it never shrinks. False, with the array unchanged, when it cannot grow.
bool set_double_array_layout(W_TArray<double>& array, std::span<const double> slots);
