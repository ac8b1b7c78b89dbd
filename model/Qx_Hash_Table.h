#pragma once

#include "model/Qx_Id_Map.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

class Qx_Component;

// The component cache of a project: finds a loaded component by its id. It holds plain
// pointers and never releases a component; a component enters when the project loads or
// creates it and leaves when its last reference goes. C needs `std::uint32_t id() const`; the
// table is the instance over Qx_Component.
//
// Two views of one set of entries:
// - the buckets (their number fixed at construction, 256 for a project): a component lives in
//   bucket id mod bucket count, newest first. They give the walking order only (saving and
//   closing go bucket by bucket), so that order does not change as the project grows;
// - an index of chains whose number doubles whenever the entries outnumber it, so that a
//   removal stays one short chain however many components are loaded.
// Beside them, the newest component of each id by id (the ids handed out one after the other
// make it nearly always one array load): find reads a component there without first reading its
// entry, which, loaded components being many and looked for everywhere, is often a cache miss
// of its own.
// The same id may be inserted twice; find and remove then see the newest first. A component's
// id may not change while it is in the table.
template <class C> class Qx_Id_Table {
public:
    explicit Qx_Id_Table(int bucket_count)
        : buckets_(static_cast<std::size_t>(bucket_count < 1 ? 1 : bucket_count), nullptr) {}
    Qx_Id_Table(const Qx_Id_Table&) = delete;
    Qx_Id_Table& operator=(const Qx_Id_Table&) = delete;
    ~Qx_Id_Table();

    // A null component is ignored, and so is one for which no entry can be had.
    void insert(C* component);
    C* find(std::uint32_t id) const;
    // Unlinks the newest component of id and answers it; null when none.
    C* remove(std::uint32_t id);

    // Every id the table will hold lies below end (the project hands its ids out one after the
    // other): finding the newest of an id stays one array load however few are loaded at once.
    void expect_ids_below(std::uint32_t end) { newest_.cover_keys_below(end); }

    int bucket_count() const { return static_cast<int>(buckets_.size()); }
    int count() const { return static_cast<int>(count_); }

private:
    template <class> friend class Qx_Id_Table_Iterator;

    struct Entry {
        C* item = nullptr;
        // The item's id, kept here so that a chain is searched without reading the items.
        std::uint32_t id = 0;
        // Neighbours in the bucket (walking order), newest first.
        Entry* newer = nullptr;
        Entry* older = nullptr;
        // The next entry of the same index chain (also the free list's link).
        Entry* chain = nullptr;
    };

    static constexpr std::size_t first_chain_count = 256;

    std::size_t chain_of(std::uint32_t id) const {
        // Ids are handed out one after the other, so the low bits spread them evenly, and the
        // components made together (looked for together) share neighbouring chains.
        return static_cast<std::size_t>(id) & (chains_.size() - 1);
    }
    Entry* new_entry();
    void grow_index();
    // The newest component of id by the chains, the way find answered before the newest were
    // kept: after a removal, and for every find once newest_ could not be kept.
    C* find_in_chain(std::uint32_t id) const;
    // Keeps component as the newest of its id; when that cannot be had, find goes back to the
    // chains for good.
    void keep_newest(std::uint32_t id, C* component);

    static constexpr std::size_t entries_per_block = 256;

    std::vector<Entry*> buckets_;
    std::vector<Entry*> chains_;
    Qx_Id_Map<C*> newest_;
    bool newest_kept_ = true;
    std::size_t count_ = 0;
    // Entries given back, reused before new ones are taken.
    Entry* free_ = nullptr;
    // Entries are taken in blocks, in the order the components arrive, so that the entries of
    // components made together lie together.
    std::vector<std::unique_ptr<Entry[]>> blocks_;
    std::size_t block_used_ = entries_per_block;
};

// Walks a table bucket by bucket in index order, each from its newest component. The table may
// not change while a walk is under way.
template <class C> class Qx_Id_Table_Iterator {
public:
    explicit Qx_Id_Table_Iterator(const Qx_Id_Table<C>& table) : table_(table) { settle(); }

    // The current component, then moves to the next; null at the end.
    C* next_item() {
        if (entry_ == nullptr) {
            return nullptr;
        }
        C* item = entry_->item;
        entry_ = entry_->older;
        settle();
        return item;
    }

private:
    void settle() {
        while (entry_ == nullptr && bucket_ < table_.buckets_.size()) {
            entry_ = table_.buckets_[bucket_++];
        }
    }

    const Qx_Id_Table<C>& table_;
    const typename Qx_Id_Table<C>::Entry* entry_ = nullptr;
    std::size_t bucket_ = 0;
};

template <class C> Qx_Id_Table<C>::~Qx_Id_Table() = default;

template <class C> typename Qx_Id_Table<C>::Entry* Qx_Id_Table<C>::new_entry() {
    if (free_ != nullptr) {
        Entry* entry = free_;
        free_ = entry->chain;
        *entry = Entry{};
        return entry;
    }
    if (block_used_ == entries_per_block) {
        std::unique_ptr<Entry[]> block(new (std::nothrow) Entry[entries_per_block]);
        if (!block) {
            return nullptr;
        }
        try {
            blocks_.push_back(std::move(block));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        block_used_ = 0;
    }
    return &blocks_.back()[block_used_++];
}

// Doubles the chains (starting at first_chain_count). When the larger index cannot be had the
// old one stays: lookups get slower, never wrong.
template <class C> void Qx_Id_Table<C>::grow_index() {
    const std::size_t old_count = chains_.size();
    const std::size_t wanted = chains_.empty() ? first_chain_count : old_count * 2;
    std::vector<Entry*> grown;
    try {
        grown.assign(wanted, nullptr);
    } catch (const std::bad_alloc&) {
        return;
    }
    // The count doubles, so the entries of old chain i go to chain i or chain i + old_count,
    // and to no other: each old chain is split in two, taken from its head, so that entries of
    // one id keep their newest-first order.
    for (std::size_t i = 0; i < old_count; ++i) {
        Entry* low_tail = nullptr;
        Entry* high_tail = nullptr;
        for (Entry* entry = chains_[i]; entry != nullptr;) {
            Entry* const next = entry->chain;
            const std::size_t at = static_cast<std::size_t>(entry->id) & (wanted - 1);
            Entry*& tail = at == i ? low_tail : high_tail;
            entry->chain = nullptr;
            if (tail == nullptr) {
                grown[at] = entry;
            } else {
                tail->chain = entry;
            }
            tail = entry;
            entry = next;
        }
    }
    chains_ = std::move(grown);
}

template <class C> void Qx_Id_Table<C>::insert(C* component) {
    if (component == nullptr) {
        return;
    }
    if (count_ >= chains_.size()) {
        grow_index();
    }
    if (chains_.empty()) {
        return;
    }
    Entry* entry = new_entry();
    if (entry == nullptr) {
        return;
    }
    const std::uint32_t id = component->id();
    entry->item = component;
    entry->id = id;
    Entry*& head = buckets_[id % static_cast<std::uint32_t>(buckets_.size())];
    entry->older = head;
    if (head != nullptr) {
        head->newer = entry;
    }
    head = entry;
    Entry*& chain = chains_[chain_of(id)];
    entry->chain = chain;
    chain = entry;
    ++count_;
    keep_newest(id, component);
}

template <class C> void Qx_Id_Table<C>::keep_newest(std::uint32_t id, C* component) {
    if (!newest_kept_) {
        return;
    }
    try {
        newest_.set(id, component);
    } catch (const std::bad_alloc&) {
        newest_kept_ = false;
        newest_.clear();
    }
}

template <class C> C* Qx_Id_Table<C>::find(std::uint32_t id) const {
    return newest_kept_ ? newest_.get(id) : find_in_chain(id);
}

template <class C> C* Qx_Id_Table<C>::find_in_chain(std::uint32_t id) const {
    if (chains_.empty()) {
        return nullptr;
    }
    for (const Entry* entry = chains_[chain_of(id)]; entry != nullptr; entry = entry->chain) {
        if (entry->id == id) {
            return entry->item;
        }
    }
    return nullptr;
}

template <class C> C* Qx_Id_Table<C>::remove(std::uint32_t id) {
    if (chains_.empty()) {
        return nullptr;
    }
    Entry** link = &chains_[chain_of(id)];
    while (*link != nullptr && (*link)->id != id) {
        link = &(*link)->chain;
    }
    Entry* entry = *link;
    if (entry == nullptr) {
        return nullptr;
    }
    *link = entry->chain;
    if (entry->newer != nullptr) {
        entry->newer->older = entry->older;
    } else {
        buckets_[id % static_cast<std::uint32_t>(buckets_.size())] = entry->older;
    }
    if (entry->older != nullptr) {
        entry->older->newer = entry->newer;
    }
    C* item = entry->item;
    entry->chain = free_;
    free_ = entry;
    --count_;
    // What the chains hold for the id now: an older component of it, or none.
    keep_newest(id, find_in_chain(id));
    return item;
}

using Qx_Hash_Table = Qx_Id_Table<Qx_Component>;
using Qx_Hash_Table_Iterator = Qx_Id_Table_Iterator<Qx_Component>;
