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
    // How many more copies of each id are still to go; the empty value is never stored.
    std::unordered_map<std::uint32_t, int> pending;
    // The ids noted lie between these: a value outside is kept without a look-up (the ids
    // taken out are mostly the newest, and most values of a long array are older).
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    for (const std::uint32_t id : removed) {
        if (id == ids.empty_value()) {
            continue;
        }
        lowest = pending.empty() ? id : std::min(lowest, id);
        highest = pending.empty() ? id : std::max(highest, id);
        ++pending[id];
    }
    if (pending.empty()) {
        return;
    }
    std::vector<std::uint32_t> kept;
    kept.reserve(static_cast<std::size_t>(ids.used()));
    bool any_removed = false;
    for (int slot = 0; slot < ids.capacity(); ++slot) {
        const std::uint32_t value = ids.item_at(slot);
        if (value == ids.empty_value()) {
            continue;
        }
        const auto hit = value < lowest || value > highest ? pending.end() : pending.find(value);
        if (hit != pending.end() && hit->second > 0) {
            --hit->second;
            any_removed = true;
        } else {
            kept.push_back(value);
        }
    }
    if (!any_removed) {
        return;
    }
    // The slots stay; the values that stay fill them from the front again.
    ids.clear();
    for (const std::uint32_t value : kept) {
        (void)ids.add(value);
    }
}
