#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

// A table from nonzero integer keys to small values by open addressing, kept at most half
// full. A key keeps the value it was first given. clear() empties only the slots filled since
// the last clear, so a table that once held many keys stays cheap to clear.
// It is the look-up for keys that do not lie close together (two numbers in one key, grid
// places, serials) and for a table emptied and filled again many times, as by every routing;
// a look-up by component id is Qx_Id_Map (docs/architecture.md, "Look-ups and memory").
template <class Key, class Value> class Qx_Key_Table {
public:
    // The value of key, or null.
    const Value* find(Key key) const {
        if (table_.empty()) {
            return nullptr;
        }
        const std::pair<Key, Value>& slot = table_[slot_of(key)];
        return slot.first == key ? &slot.second : nullptr;
    }

    // The value of key, storing value first when key is new; null for key 0 or when no room
    // can be had.
    const Value* insert(Key key, Value value) {
        if (key == Key{0} || ((filled_.size() + 1) * 2 > table_.size() && !grow())) {
            return nullptr;
        }
        const std::size_t at = slot_of(key);
        if (table_[at].first != key) {
            table_[at] = {key, value};
            filled_.push_back(at);
        }
        return &table_[at].second;
    }

    // Room for count keys without growing again.
    bool reserve(std::size_t count) {
        while (count * 2 > table_.size()) {
            if (!grow()) {
                return false;
            }
        }
        return true;
    }

    void clear() {
        for (const std::size_t at : filled_) {
            table_[at] = {Key{0}, Value{}};
        }
        filled_.clear();
    }

private:
    // Where key is, or the empty slot it would take. The top bits of the product with the
    // golden ratio depend on every bit of the key: keys handed out one after the other take
    // different slots, and so do keys that differ only in their high half (two numbers in
    // one key).
    std::size_t slot_of(Key key) const {
        const std::size_t mask = table_.size() - 1;
        std::size_t at = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> shift_);
        while (table_[at].first != Key{0} && table_[at].first != key) {
            at = (at + 1) & mask;
        }
        return at;
    }

    // Doubles the table (from 16 slots); room for half of it is kept in filled_, so adding
    // never fails once the table has grown.
    bool grow() {
        std::vector<std::pair<Key, Value>> grown;
        std::vector<std::size_t> filled;
        try {
            grown.assign(table_.empty() ? 16 : table_.size() * 2, {Key{0}, Value{}});
            filled.reserve(grown.size() / 2);
        } catch (const std::bad_alloc&) {
            return false;
        }
        std::swap(table_, grown);
        shift_ = 64 - std::countr_zero(table_.size());
        for (const std::size_t at : filled_) {
            const std::size_t to = slot_of(grown[at].first);
            table_[to] = grown[at];
            filled.push_back(to);
        }
        filled_ = std::move(filled);
        return true;
    }

    std::vector<std::pair<Key, Value>> table_;
    std::vector<std::size_t> filled_;
    // 64 less the bits of a slot index.
    int shift_ = 64;
};
