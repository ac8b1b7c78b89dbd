#pragma once

#include "model/W_TArray.h"
#include "model/W_TList.h"

#include <cstdint>

// A hash table of items keyed by a u32 taken from each item; an item lives in bucket
// key mod bucket count. Buckets are lists; an owning table destroys its items with itself.
// The newest item of a bucket is found first.
// It holds and owns the records the compound-file store (Db_If_OLE) keeps by key; new code
// finds things by id through Qx_Id_Map or Qx_Key_Table (docs/architecture.md, "Look-ups and
// memory").
template <class T> class W_THash {
public:
    using Key_Function = std::uint32_t (*)(const T*);

    static constexpr int bucket_grow_step = 5;

    // With a null key function no bucket lists are made and the table stays unusable.
    W_THash(int bucket_count, Key_Function key, bool owns_items = true)
        : buckets_(bucket_count, bucket_grow_step, nullptr), key_(key),
          bucket_count_(bucket_count) {
        if (key_ == nullptr) {
            return;
        }
        for (int i = 0; i < bucket_count_; ++i) {
            buckets_.add(new W_TList<T>(owns_items));
        }
    }

    W_THash(const W_THash&) = delete;
    W_THash& operator=(const W_THash&) = delete;

    ~W_THash() {
        for (int i = 0; i < buckets_.capacity(); ++i) {
            delete buckets_.item_at(i);
        }
    }

    int bucket_count() const { return bucket_count_; }

    void insert(T* item) {
        if (W_TList<T>* bucket = bucket_for(key_of(item))) {
            bucket->insert_at(item, 0);
        }
    }

    T* find(std::uint32_t key) const {
        W_TList<T>* bucket = bucket_for(key);
        if (bucket == nullptr) {
            return nullptr;
        }
        return bucket->find_first_if([&](const T* item) { return key_of(item) == key; });
    }

    // Unlinks the item of key and answers it, not destroyed; null when none.
    T* remove(std::uint32_t key) {
        W_TList<T>* bucket = bucket_for(key);
        if (bucket == nullptr) {
            return nullptr;
        }
        return bucket->remove_first_if([&](const T* item) { return key_of(item) == key; });
    }

    void clear() {
        for (int i = 0; i < buckets_.capacity(); ++i) {
            if (W_TList<T>* bucket = buckets_.item_at(i)) {
                bucket->clear();
            }
        }
    }

    // Bucket i in index order, or null; for walking the table.
    W_TList<T>* bucket_at(int i) const { return buckets_.item_at(i); }

private:
    std::uint32_t key_of(const T* item) const { return item == nullptr ? 0 : key_(item); }

    W_TList<T>* bucket_for(std::uint32_t key) const {
        const std::uint32_t index =
            bucket_count_ <= 0 ? 0 : key % static_cast<std::uint32_t>(bucket_count_);
        return buckets_.item_at(static_cast<int>(index));
    }

    W_TArray<W_TList<T>*> buckets_;
    Key_Function key_;
    int bucket_count_;
};

// Walks a table bucket by bucket in index order, each from its head (newest first).
template <class T> class W_THash_Iterator {
public:
    explicit W_THash_Iterator(const W_THash<T>& table) : table_(table) { settle(); }

    // The current item, then moves to the next; null at the end.
    T* next_item() {
        if (node_ == nullptr) {
            return nullptr;
        }
        T* item = node_->item;
        node_ = node_->next;
        settle();
        return item;
    }

private:
    void settle() {
        while (node_ == nullptr && bucket_ < table_.bucket_count()) {
            W_TList<T>* list = table_.bucket_at(bucket_++);
            if (list == nullptr) {
                bucket_ = table_.bucket_count();
                return;
            }
            node_ = list->head();
        }
    }

    const W_THash<T>& table_;
    W_TNode<T>* node_ = nullptr;
    int bucket_ = 0;
};
