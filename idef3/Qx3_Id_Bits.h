#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A set of flag bits for each id, 0 for an id that has none. Ids are handed out one after the
// other, so those below dense_reach are kept in a table indexed by id, where the ids of
// components made together lie together; ids past it (from files made elsewhere) go to a map.
class Qx3_Id_Bits {
public:
    std::uint16_t get(std::uint32_t id) const {
        if (id < dense_.size()) {
            return dense_[id];
        }
        if (id < dense_reach || sparse_.empty()) {
            return 0;
        }
        const auto entry = sparse_.find(id);
        return entry == sparse_.end() ? std::uint16_t{0} : entry->second;
    }

    // Setting 0 forgets the id.
    void set(std::uint32_t id, std::uint16_t bits) {
        if (id < dense_reach) {
            if (id >= dense_.size()) {
                if (bits == 0) {
                    return;
                }
                dense_.resize(std::min<std::size_t>(
                    dense_reach, std::max<std::size_t>(std::size_t{id} + 1, dense_.size() * 2)));
            }
            dense_[id] = bits;
        } else if (bits == 0) {
            sparse_.erase(id);
        } else {
            sparse_[id] = bits;
        }
    }

    void add(std::uint32_t id, std::uint16_t bits) {
        set(id, static_cast<std::uint16_t>(get(id) | bits));
    }

    void clear() {
        dense_.clear();
        sparse_.clear();
    }

private:
    // 8 MB of table at most.
    static constexpr std::uint32_t dense_reach = std::uint32_t{1} << 22;

    std::vector<std::uint16_t> dense_;
    std::unordered_map<std::uint32_t, std::uint16_t> sparse_;
};
