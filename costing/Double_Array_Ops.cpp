/*
 * Slot edits work on a plain copy: slots_of reads the array into a vector, the edit is made there,
 * and set_double_array_layout writes the whole result back. Refusals are decided before the array
 * is cleared, so a failed edit leaves the old content in place. Free slots are marked by the
 * array's own empty value, which the vector carries too.
 */
#include "costing/Double_Array_Ops.h"

#include <vector>

namespace {

std::vector<double> slots_of(const W_TArray<double>& array, int size) {
    // Slots past the array's capacity start as free ones, which is how a growing edit gets its new
    // room.
    std::vector<double> slots(static_cast<std::size_t>(size), array.empty_value());
    for (int i = 0; i < array.capacity() && i < size; ++i) {
        slots[static_cast<std::size_t>(i)] = array.item_at(i);
    }
    return slots;
}

bool can_grow(const W_TArray<double>& array) {
    return array.grow_step() > 0;
}

constexpr long long max_capacity = 0x7fffffff;

} // namespace

bool set_double_array_layout(W_TArray<double>& array, std::span<const double> slots) {
    const double empty = array.empty_value();
    const auto size = static_cast<long long>(slots.size());
    long long capacity = array.capacity();
    if (capacity < size) {
        if (!can_grow(array)) {
            return false;
        }
        const long long step = array.grow_step();
        // The missing room is rounded up to whole steps: capacity 10, 23 slots and step 5 give (13
        // + 4) / 5 = 3 steps, so 25. The sum is kept in long long and checked before it is
        // narrowed to int.
        capacity += (size - capacity + step - 1) / step * step;
        if (capacity > max_capacity || !array.resize(static_cast<int>(capacity))) {
            return false;
        }
    }
    // Clearing waits until the resize has succeeded, since no failure can be answered after it.
    array.clear();
    std::size_t end = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!(slots[i] == empty)) {
            end = i + 1;
        }
    }
    // add fills the first free slot from the used count on, so the free slots are first held
    // by a stand-in value and freed once every value sits in its place.
    const double stand_in = empty == 1.0 ? 2.0 : 1.0;
    // With empty value 0, the slots 5, 0, 7 are added as 5, 1, 7; freeing slot 1 afterwards leaves
    // 7 at index 2.
    for (std::size_t i = 0; i < end; ++i) {
        array.add(slots[i] == empty ? stand_in : slots[i]);
    }
    for (std::size_t i = 0; i < end; ++i) {
        if (slots[i] == empty) {
            array.remove_at(static_cast<int>(i), false);
        }
    }
    return true;
}

int insert_at(W_TArray<double>& array, double value, int index) {
    const int capacity = array.capacity();
    if (index < 0 || index > capacity || (index == capacity && !can_grow(array))) {
        return -1;
    }
    // Searching for the empty value finds a free slot, so a negative answer means the array is
    // full.
    const bool full = array.index_of(array.empty_value(), false) < 0;
    if (full && !can_grow(array)) {
        return -1;
    }
    const int size = (index == capacity || full) ? capacity + array.grow_step() : capacity;
    std::vector<double> slots = slots_of(array, size);
    // The move runs from the top down so that each value is copied before its slot is overwritten.
    // For a full array of 4 with step 2, inserting at 1 uses 6 slots and keeps all old values.
    for (auto i = static_cast<std::size_t>(size) - 1; i > static_cast<std::size_t>(index); --i) {
        slots[i] = slots[i - 1];
    }
    slots[static_cast<std::size_t>(index)] = value;
    return set_double_array_layout(array, slots) ? index : -1;
}

int replace_at(W_TArray<double>& array, double value, int index) {
    const int capacity = array.capacity();
    if (index < 0 || index >= capacity + array.grow_step() ||
        (index >= capacity && !can_grow(array))) {
        return -1;
    }
    const int size = index >= capacity ? capacity + array.grow_step() : capacity;
    std::vector<double> slots = slots_of(array, size);
    // Writing the empty value here frees the slot, and the rebuild lowers the used count
    // accordingly.
    slots[static_cast<std::size_t>(index)] = value;
    return set_double_array_layout(array, slots) ? index : -1;
}

int copy_double_array(W_TArray<double>& source, W_TArray<double>& target) {
    // Compacting closes the gaps, so the indices below used() are the occupied slots; it changes
    // the caller's source as well.
    source.compact();
    int result = 0;
    for (int i = 0; i < source.used(); ++i) {
        // Rising indices keep the source's order: 1, 2 copied into a target holding 9 gives 1, 2,
        // 9 when there is room.
        result = insert_at(target, source.item_at(i), i);
    }
    return result;
}
