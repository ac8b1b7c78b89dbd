#include "model/Qx_Removal_Batch.h"

#include "model/Qx_Component.h"

#include <algorithm>

Qx_Removal_Batch::Qx_Removal_Batch(const Qx_Project& project)
    : project_(project), outer_(innermost_) {
    innermost_ = this;
}

Qx_Removal_Batch::~Qx_Removal_Batch() {
    innermost_ = outer_;
    for (Id_Array* ids : order_) {
        remove_all(*ids, noted_[ids].ids);
    }
    // The holders go back after every array is final: a holder released last is written then.
    noted_.clear();
}

Qx_Removal_Batch* Qx_Removal_Batch::open_over(const Qx_Project& project) {
    for (Qx_Removal_Batch* batch = innermost_; batch != nullptr; batch = batch->outer_) {
        if (&batch->project_ == &project) {
            return batch;
        }
    }
    return nullptr;
}

void Qx_Removal_Batch::take_out(const Qx_Project& project, Id_Array& ids, std::uint32_t id,
                                Qx_Component* holder) {
    Qx_Removal_Batch* batch = open_over(project);
    if (batch == nullptr) {
        ids.remove_value(id, true);
        return;
    }
    auto [entry, fresh] = batch->noted_.try_emplace(&ids);
    if (fresh) {
        batch->order_.push_back(&ids);
    }
    if (holder != nullptr && !entry->second.holder) {
        holder->add_reference();
        entry->second.holder = Qx_Ref<Qx_Component>::adopt(holder);
    }
    entry->second.ids.push_back(id);
}

void Qx_Removal_Batch::remove_all(Id_Array& ids, const std::vector<std::uint32_t>& removed) {
    // The noted ids in order, each as often as noted, and per run of equal ids the copies
    // already taken: a slot's value is found by a binary search, with nothing made per id.
    std::vector<std::uint32_t> pending;
    pending.reserve(removed.size());
    for (const std::uint32_t id : removed) {
        if (id != ids.empty_value()) {
            pending.push_back(id);
        }
    }
    if (pending.empty()) {
        return;
    }
    std::sort(pending.begin(), pending.end());
    std::vector<int> taken(pending.size(), 0);
    // A value outside the noted ids' range is kept without a search (the ids taken out are
    // mostly the newest, and most values of a long array are older).
    const std::uint32_t lowest = pending.front();
    const std::uint32_t highest = pending.back();
    bool any_removed = false;
    for (int slot = 0; slot < ids.capacity(); ++slot) {
        const std::uint32_t value = ids.item_at(slot);
        if (value < lowest || value > highest || value == ids.empty_value()) {
            continue;
        }
        const auto [first, last] = std::equal_range(pending.begin(), pending.end(), value);
        if (first == last) {
            continue;
        }
        int& copies_taken = taken[static_cast<std::size_t>(first - pending.begin())];
        if (copies_taken < last - first) {
            ++copies_taken;
            ids.remove_at(slot, false);
            any_removed = true;
        }
    }
    // The slots stay; the values that stay close up at the front, in their order.
    if (any_removed) {
        ids.compact();
    }
}
