#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <span>

// The growable array behind every relation between components (an array of component ids)
// and many small tables of pointers. A slot is free exactly when it holds the empty value, so
// the empty value can never be stored as data. Values are kept packed at the front by every
// operation except remove_value and remove_at without compaction, which can leave a hole that
// add does not fill (it searches from the used count on).
//
// The capacity is the one the owner's growth step gives (add grows it by that step, as every
// caller and the record layouts expect), but the slots behind it are allocated geometrically:
// a relation of a hundred thousand ids grown by a step of a few hundred would otherwise copy
// itself at every step. Slots allocated past the capacity always hold the empty value, so
// growing into them needs no copy and no fill.
template <class T> class W_TArray {
public:
    static constexpr int default_capacity = 5;

    // The slots are allocated when the first value is stored: most arrays of the components
    // read from a file stay empty.
    W_TArray(int capacity, int grow_step, T empty_value)
        : capacity_(capacity == 0 ? default_capacity : std::max(capacity, 0)),
          grow_step_(grow_step), empty_(empty_value) {}

    W_TArray(const W_TArray&) = delete;
    W_TArray& operator=(const W_TArray&) = delete;

    int capacity() const { return capacity_; }
    int used() const { return used_; }
    int grow_step() const { return grow_step_; }
    const T& empty_value() const { return empty_; }

    // The value in slot index; the empty value outside the slots.
    T item_at(int index) const {
        return items_ && static_cast<unsigned>(index) < static_cast<unsigned>(capacity_)
                   ? items_[index]
                   : empty_;
    }
    T operator[](int index) const { return item_at(index); }

    // Stores value in the first free slot from the used count on, growing when there is none.
    // Answers the slot, or -1 when the array is full and cannot grow.
    int add(T value) {
        if (!has_slots()) {
            return -1;
        }
        int slot = first_free_from(used_);
        if (slot < 0) {
            const int old_capacity = capacity_;
            if (!grow()) {
                return -1;
            }
            slot = old_capacity;
        }
        items_[slot] = value;
        if (!(value == empty_)) {
            ++used_;
        }
        return slot;
    }

    bool grow() {
        if (capacity_ + grow_step_ <= capacity_) {
            return false;
        }
        const int wanted = capacity_ + grow_step_;
        // Half as many again as are allocated, at least the step: appends cost a constant
        // time each however long the array gets.
        const int geometric =
            allocated_ <= max_slots - allocated_ / 2 ? allocated_ + allocated_ / 2 : max_slots;
        return set_capacity(wanted, std::max(wanted, geometric));
    }

    // False, with the array unchanged, when the new slots cannot be had.
    bool resize(int new_capacity) { return set_capacity(new_capacity, new_capacity); }

    // Frees the first slot holding value and answers the value; the empty value when absent.
    T remove_value(T value, bool compact_after) {
        if (value == empty_) {
            return empty_;
        }
        const int slot = index_of(value, false);
        if (slot < 0) {
            return empty_;
        }
        items_[slot] = empty_;
        --used_;
        no_free_before_ = std::min(no_free_before_, slot);
        if (compact_after) {
            compact();
        }
        return value;
    }

    // Frees slot index and answers its old value; the empty value for an index out of range
    // (a negative index included).
    T remove_at(int index, bool compact_after) {
        if (!items_ || static_cast<unsigned>(index) >= static_cast<unsigned>(capacity_)) {
            return empty_;
        }
        T old = items_[index];
        items_[index] = empty_;
        no_free_before_ = std::min(no_free_before_, index);
        if (!(old == empty_)) {
            --used_;
        }
        if (compact_after) {
            compact();
        }
        return old;
    }

    // Moves every value after the first free slot down, in order, closing the holes. Values
    // move a run at a time: a packed array that just lost one value shifts its tail once.
    void compact() {
        if (!items_) {
            return;
        }
        int to = first_free_from(no_free_before_);
        if (to < 0) {
            no_free_before_ = capacity_;
            return;
        }
        int from = to + 1;
        while ((from = first_other_from(from, capacity_, empty_)) >= 0) {
            int run_end = find_from(from, capacity_, empty_);
            if (run_end < 0) {
                run_end = capacity_;
            }
            const int length = run_end - from;
            std::copy(items_.get() + from, items_.get() + run_end, items_.get() + to);
            std::fill(items_.get() + std::max(from, to + length), items_.get() + run_end, empty_);
            to += length;
            from = run_end;
        }
        no_free_before_ = to;
    }

    // The first slot holding value among the first used slots (used_only) or all; -1 if none.
    int index_of(T value, bool used_only) const {
        const int end = used_only ? (used_ < capacity_ ? used_ : capacity_) : capacity_;
        return find_from(0, end, value);
    }

    void clear() {
        if (items_) {
            std::fill_n(items_.get(), capacity_, empty_);
        }
        used_ = 0;
        no_free_before_ = 0;
    }

private:
    // Slots tested a block at a time by counting the hits in the block, a loop the compiler
    // turns into vector compares: relations of thousands of ids are searched and compacted at
    // every removal. The slot itself is then found within the block.
    static constexpr int scan_block = 64;
    static constexpr int scan_lead = 8;

    static constexpr int max_slots = std::numeric_limits<int>::max();

    int first_free_from(int start) const { return find_from(start, capacity_, empty_); }

    // Makes the capacity new_capacity, allocating `allocation` slots (at least new_capacity)
    // when those allocated are too few. Slots the capacity gives up are emptied, so that
    // every slot past the capacity holds the empty value. False, with the array unchanged,
    // when the slots cannot be had.
    bool set_capacity(int new_capacity, int allocation) {
        const int kept = !items_ ? 0 : std::min(capacity_, new_capacity);
        if (!items_ || new_capacity > allocated_) {
            std::unique_ptr<T[]> fresh(new (std::nothrow) T[static_cast<std::size_t>(allocation)]);
            if (!fresh) {
                return false;
            }
            std::copy_n(items_.get(), kept, fresh.get());
            std::fill(fresh.get() + kept, fresh.get() + allocation, empty_);
            items_ = std::move(fresh);
            allocated_ = allocation;
        } else if (new_capacity < capacity_) {
            std::fill(items_.get() + new_capacity, items_.get() + capacity_, empty_);
        }
        capacity_ = new_capacity;
        no_free_before_ = std::min(no_free_before_, kept);
        return true;
    }

    // Allocates the slots when none are yet; false when they cannot be had.
    bool has_slots() {
        if (items_ || capacity_ == 0) {
            return true;
        }
        items_.reset(new (std::nothrow) T[static_cast<std::size_t>(capacity_)]);
        if (!items_) {
            return false;
        }
        allocated_ = capacity_;
        std::fill_n(items_.get(), capacity_, empty_);
        return true;
    }

    int hits_in_block(int start, const T& value) const {
        const T* block = items_.get() + start;
        int hits = 0;
        for (int k = 0; k < scan_block; ++k) {
            hits += block[k] == value ? 1 : 0;
        }
        return hits;
    }

    // The first slot in [start, end) holding value; -1 if none. The first few slots are tested
    // one by one: adding looks for a free slot at the used count, which is nearly always free.
    int find_from(int start, int end, const T& value) const {
        if (!items_) {
            // Every slot is free until the slots are made.
            return value == empty_ && start < end ? start : -1;
        }
        int i = start;
        for (const int first_end = std::min(end, start + scan_lead); i < first_end; ++i) {
            if (items_[i] == value) {
                return i;
            }
        }
        while (i + scan_block <= end && hits_in_block(i, value) == 0) {
            i += scan_block;
        }
        for (; i < end; ++i) {
            if (items_[i] == value) {
                return i;
            }
        }
        return -1;
    }

    // The first slot in [start, end) not holding value; -1 if none.
    int first_other_from(int start, int end, const T& value) const {
        if (!items_) {
            return !(value == empty_) && start < end ? start : -1;
        }
        int i = start;
        for (const int first_end = std::min(end, start + scan_lead); i < first_end; ++i) {
            if (!(items_[i] == value)) {
                return i;
            }
        }
        while (i + scan_block <= end && hits_in_block(i, value) == scan_block) {
            i += scan_block;
        }
        for (; i < end; ++i) {
            if (!(items_[i] == value)) {
                return i;
            }
        }
        return -1;
    }

    int capacity_;
    // Slots behind items_: at least the capacity once they are made, 0 before.
    int allocated_ = 0;
    int used_ = 0;
    // No slot before this one is free (a lower bound, not always the first free slot), so
    // compaction need not search for the first hole from slot 0: relations of thousands of ids
    // lose their values near the end.
    int no_free_before_ = 0;
    int grow_step_;
    T empty_;
    std::unique_ptr<T[]> items_;
};

// Component ids as held in relations and stored in record tails.
using Id_Array = W_TArray<std::uint32_t>;

// Reads count little-endian u32 ids from record at position and adds each to array, in order.
// Answers the position after them, or -1 (nothing added) when the record holds fewer than
// count ids from position on: a count read from a file is never trusted.
long read_id_array(Id_Array& array, std::span<const std::uint8_t> record, std::size_t position,
                   std::uint32_t count);

// Writes slots 0 to used - 1 of a packed array as little-endian u32 at position and answers
// the position after them; -1 (nothing written) when the record is too short.
long write_id_array(const Id_Array& array, std::span<std::uint8_t> record, std::size_t position);
