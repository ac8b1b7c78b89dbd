#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A value per id, V{} for an id without one. Component ids are handed out one after the other,
// and so are the numbers a text gives its items, so nearly all keys are kept in an array
// indexed by key: a look-up is one load, and filling the map allocates nothing per key. A key
// far past those kept (a stray id of a damaged file, a negative number taken as unsigned) goes
// to a hash map instead, so that one large key costs no memory: the array covers at most a few
// times as many keys as hold a value, plus a fixed slack.
//
// Invariant: the hash map holds only keys at or past the array's end.
template <class V> class Qx_Id_Map {
public:
    V get(std::uint32_t key) const {
        if (key < dense_.size()) {
            return dense_[key];
        }
        if (sparse_.empty()) {
            return V{};
        }
        const auto found = sparse_.find(key);
        return found == sparse_.end() ? V{} : found->second;
    }

    // Sets the key's value; V{} forgets the key.
    void set(std::uint32_t key, V value) {
        const bool empty = value == V{};
        if (key >= dense_.size() && (empty || !cover(key))) {
            if (empty) {
                sparse_.erase(key);
            } else {
                sparse_[key] = value;
            }
            return;
        }
        V& slot = dense_[key];
        if (slot == V{} && !empty) {
            ++dense_count_;
        } else if (slot != V{} && empty) {
            --dense_count_;
        }
        slot = value;
    }

    void clear() {
        dense_.clear();
        sparse_.clear();
        dense_count_ = 0;
    }

    // Lets the array cover every key below end however few keys are kept, for an owner that
    // knows its keys all lie below end, handed out one after the other (a project's component
    // ids, up to its last): keys come and go in a walk that keeps a few thousand at a time of
    // hundreds of thousands, and each past the few-per-key reach would be a node of the hash
    // map, made and freed again at every visit.
    void cover_keys_below(std::uint32_t end) { known_end_ = end; }

private:
    // Keys the array may cover beyond a few per key kept.
    static constexpr std::size_t slack = std::size_t{1} << 16;

    // Extends the array to cover key when that keeps it near the count of keys kept, and moves
    // the hash map's keys it now covers into it; false when key stays in the hash map.
    bool cover(std::uint32_t key) {
        const std::size_t kept = dense_count_ + sparse_.size() + 1;
        const std::size_t bound = std::max<std::size_t>(4 * kept + slack, known_end_);
        if (key >= bound) {
            return false;
        }
        const std::size_t wanted =
            std::min(bound, std::max(std::size_t{key} + 1, dense_.size() * 3 / 2));
        dense_.resize(wanted, V{});
        for (auto entry = sparse_.begin(); entry != sparse_.end();) {
            if (entry->first < dense_.size()) {
                dense_[entry->first] = entry->second;
                ++dense_count_;
                entry = sparse_.erase(entry);
            } else {
                ++entry;
            }
        }
        return true;
    }

    std::vector<V> dense_;
    std::unordered_map<std::uint32_t, V> sparse_;
    // Keys of the array whose value is not V{}.
    std::size_t dense_count_ = 0;
    // Keys below this the array may cover whatever the count (cover_keys_below).
    std::uint32_t known_end_ = 0;
};

// A set of ids on the same map: a test is one load where ids lie close together, as those
// handed out one after the other do (a pass over records marking those it has met).
class Qx_Id_Set {
public:
    bool contains(std::uint32_t id) const { return marks_.get(id) != 0; }
    void insert(std::uint32_t id) { marks_.set(id, 1); }
    // Whether id was met before; marks it when it was not.
    bool met_before(std::uint32_t id) {
        if (contains(id)) {
            return true;
        }
        insert(id);
        return false;
    }
    void clear() { marks_.clear(); }

private:
    Qx_Id_Map<std::uint8_t> marks_;
};
