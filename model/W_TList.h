#pragma once

#include "model/Qx_Arena.h"
#include "model/Qx_Sort.h"

#include <functional>
#include <memory>
#include <new>
#include <utility>

#ifdef KX_COUNT_LIST_STEPS
#include <atomic>
#include <cstdint>
#endif

// The nodes stepped over by the walks that find a list position (item_at, remove_at, an
// insert inside the list, an iterator's seek). Test builds count them so that a test can bound
// a job's walks by the size of its model; other builds keep no count.
struct W_TList_Steps {
#ifdef KX_COUNT_LIST_STEPS
    static inline std::atomic<std::uint64_t> count{0};
    static void add(int steps) {
        count.fetch_add(static_cast<std::uint64_t>(steps), std::memory_order_relaxed);
    }
#else
    static void add(int /*steps*/) {}
#endif
};

template <class T> struct W_TNode {
    W_TNode* next = nullptr;
    T* item = nullptr;
};

// A singly linked list of item pointers. An owning list destroys its items when it is cleared
// or destroyed, as arrays (delete[]) when items_are_arrays is set, one by one otherwise. Null
// items are accepted. A failed node allocation leaves the list unchanged. The list knows its
// last node, so appending does not walk it. A list given an arena takes its nodes from there
// and must be emptied before the arena is reset. A list without one may reserve a block of
// nodes, made in one allocation: its nodes come from the block while it has free ones, a node
// of the block that leaves the list is free again, and the block goes with the list.
template <class T> class W_TList {
public:
    explicit W_TList(bool owns_items = true, bool items_are_arrays = false)
        : owns_items_(owns_items), items_are_arrays_(items_are_arrays) {}
    W_TList(const W_TList&) = delete;
    W_TList& operator=(const W_TList&) = delete;
    ~W_TList() { clear(); }

    int count() const { return count_; }
    bool owns_items() const { return owns_items_; }
    W_TNode<T>* head() const { return head_; }

    void clear() {
        if (arena_ != nullptr && !owns_items_) {
            // Nothing to destroy and nothing to give back: the nodes go with the arena.
            head_ = nullptr;
            tail_ = nullptr;
            count_ = 0;
            return;
        }
        while (head_ != nullptr) {
            W_TNode<T>* node = head_;
            head_ = node->next;
            destroy_item(node->item);
            free_node(node);
        }
        tail_ = nullptr;
        count_ = 0;
    }

    // A block of count nodes that the next inserts take their nodes from, for a list that
    // knows how many items it is about to get; only for a list without an arena or a block.
    // False (nothing changed) when the block cannot be had.
    bool reserve_nodes(int count) {
        if (arena_ != nullptr || block_ != nullptr || count <= 0) {
            return false;
        }
        block_.reset(new (std::nothrow) W_TNode<T>[static_cast<std::size_t>(count) + 1]);
        if (!block_) {
            return false;
        }
        block_end_ = block_.get() + count + 1;
        for (int i = count; i >= 1; --i) {
            block_[i].next = block_[0].next;
            block_[0].next = &block_[i];
        }
        return true;
    }

    // Nodes from now on come from arena (null: the heap); only while the list is empty.
    bool use_arena(Qx_Arena* arena) {
        if (head_ != nullptr) {
            return false;
        }
        arena_ = arena;
        return true;
    }

    // Links item in at position min(index, count); index 0 or an empty list makes it the head.
    void insert_at(T* item, int index) {
        W_TNode<T>* node = new_node(item);
        if (node == nullptr) {
            return;
        }
        if (index <= 0 || head_ == nullptr) {
            node->next = head_;
            head_ = node;
            if (tail_ == nullptr) {
                tail_ = node;
            }
        } else if (index >= count_) {
            tail_->next = node;
            tail_ = node;
        } else {
            W_TNode<T>* before = head_;
            int i = 1;
            for (; i < index && before->next != nullptr; ++i) {
                before = before->next;
            }
            W_TList_Steps::add(i);
            node->next = before->next;
            before->next = node;
            if (node->next == nullptr) {
                tail_ = node;
            }
        }
        ++count_;
    }

    void append(T* item) { insert_at(item, count_); }

    T* item_at(int index) const {
        if (index < 0) {
            return nullptr;
        }
        W_TNode<T>* node = head_;
        int i = 0;
        for (; node != nullptr && i < index; ++i) {
            node = node->next;
        }
        W_TList_Steps::add(i);
        return node == nullptr ? nullptr : node->item;
    }

    // Unlinks the node at index and answers its item, not destroyed; null when there is none.
    T* remove_at(int index) {
        if (index < 0 || head_ == nullptr) {
            return nullptr;
        }
        W_TNode<T>** link = &head_;
        W_TNode<T>* before = nullptr;
        int i = 0;
        for (; *link != nullptr && i < index; ++i) {
            before = *link;
            link = &before->next;
        }
        W_TList_Steps::add(i);
        return unlink(link, before);
    }

    // Unlinks the first node whose item matches and answers the item; null when none.
    template <class Pred> T* remove_first_if(Pred pred) {
        W_TNode<T>* before = nullptr;
        for (W_TNode<T>** link = &head_; *link != nullptr; link = &(*link)->next) {
            if (pred((*link)->item)) {
                return unlink(link, before);
            }
            before = *link;
        }
        return nullptr;
    }

    // Unlinks the node after before (the head when before is null) and answers its item, not
    // destroyed; null when there is none. before must be a node of this list.
    T* remove_after(W_TNode<T>* before) {
        return unlink(before == nullptr ? &head_ : &before->next, before);
    }

    // Unlinks every node whose item matches, in one pass, calling taken(item) for each in
    // list order; the items are not destroyed.
    template <class Pred, class Taken> void remove_all_if(Pred pred, Taken taken) {
        W_TNode<T>* before = nullptr;
        W_TNode<T>** link = &head_;
        while (*link != nullptr) {
            if (!pred((*link)->item)) {
                before = *link;
                link = &before->next;
                continue;
            }
            taken(unlink(link, before));
        }
    }

    template <class Pred> T* find_first_if(Pred pred) const {
        for (W_TNode<T>* node = head_; node != nullptr; node = node->next) {
            if (pred(node->item)) {
                return node->item;
            }
        }
        return nullptr;
    }

    // Moves every item of source, head first, to the tail of this list; source is left empty
    // and the items are this list's now. Nodes are handed over when both lists take them from
    // the same place; otherwise each item moves on a node of this list, and an item whose node
    // cannot be made stays in source.
    void take_all(W_TList& source) {
        if (&source == this || source.head_ == nullptr) {
            return;
        }
        // A list's block of nodes goes with its nodes to a list without one of its own.
        if (source.arena_ == arena_ && (source.block_ == nullptr || block_ == nullptr)) {
            if (source.block_ != nullptr) {
                block_ = std::move(source.block_);
                block_end_ = std::exchange(source.block_end_, nullptr);
            }
            if (tail_ == nullptr) {
                head_ = source.head_;
            } else {
                tail_->next = source.head_;
            }
            tail_ = source.tail_;
            count_ += source.count_;
            source.head_ = nullptr;
            source.tail_ = nullptr;
            source.count_ = 0;
            return;
        }
        while (source.head_ != nullptr) {
            W_TNode<T>* node = new_node(source.head_->item);
            if (node == nullptr) {
                return;
            }
            source.remove_at(0);
            link_at_tail(node);
        }
    }
    // As above, then the source list object goes.
    void take_all(std::unique_ptr<W_TList> source) {
        if (source != nullptr) {
            take_all(*source);
        }
    }

    // Sorts with the comparator of the component lists (compare(result, a, b) writes -1, 0 or
    // 1); see qx_quicksort for the order it gives to equal items.
    template <class Compare> void sort(Compare compare);

private:
    void link_at_tail(W_TNode<T>* node) {
        if (tail_ == nullptr) {
            head_ = node;
        } else {
            tail_->next = node;
        }
        tail_ = node;
        ++count_;
    }

    // link is head_ or before's next field.
    T* unlink(W_TNode<T>** link, W_TNode<T>* before) {
        W_TNode<T>* node = *link;
        if (node == nullptr) {
            return nullptr;
        }
        *link = node->next;
        if (node == tail_) {
            tail_ = before;
        }
        T* item = node->item;
        free_node(node);
        --count_;
        return item;
    }

    W_TNode<T>* new_node(T* item) {
        if (arena_ == nullptr) {
            if (block_ != nullptr && block_[0].next != nullptr) {
                W_TNode<T>* node = block_[0].next;
                block_[0].next = node->next;
                return new (node) W_TNode<T>{nullptr, item};
            }
            return new (std::nothrow) W_TNode<T>{nullptr, item};
        }
        void* place = arena_->allocate(sizeof(W_TNode<T>), alignof(W_TNode<T>));
        return place == nullptr ? nullptr : new (place) W_TNode<T>{nullptr, item};
    }

    // An arena's node is given back with the whole arena, a block's is free again.
    void free_node(W_TNode<T>* node) {
        if (arena_ != nullptr) {
            return;
        }
        if (in_block(node)) {
            node->next = block_[0].next;
            block_[0].next = node;
            return;
        }
        delete node;
    }

    bool in_block(const W_TNode<T>* node) const {
        const std::less<const W_TNode<T>*> before;
        return block_ != nullptr && !before(node, block_.get()) && before(node, block_end_);
    }

    void destroy_item(T* item) {
        if (!owns_items_ || item == nullptr) {
            return;
        }
        if (items_are_arrays_) {
            delete[] item;
        } else {
            delete item;
        }
    }

    W_TNode<T>* head_ = nullptr;
    W_TNode<T>* tail_ = nullptr;
    int count_ = 0;
    bool owns_items_;
    bool items_are_arrays_;
    Qx_Arena* arena_ = nullptr;
    // The reserved nodes, up to block_end_; the first is none of the list's but holds in its
    // next the chain of those not in the list.
    std::unique_ptr<W_TNode<T>[]> block_;
    W_TNode<T>* block_end_ = nullptr;
};

template <class T> class W_TList_Iterator {
public:
    explicit W_TList_Iterator(const W_TList<T>& list) : current_(list.head()) {}

    T* current_item() const { return current_ == nullptr ? nullptr : current_->item; }

    // The item at the cursor, then steps on; null at the end.
    T* next_item() {
        if (current_ == nullptr) {
            return nullptr;
        }
        T* item = current_->item;
        current_ = current_->next;
        return item;
    }

    bool at_end() const { return current_ == nullptr; }

private:
    W_TNode<T>* current_;
};

// The items of a list in order, one node step apiece: `for (T* item : w_items(list))`; each
// as an As* (a class derived from T) where the list's items are known to be of it. The list
// must not change during the walk.
template <class T, class As = T> class W_TList_Items {
public:
    class iterator {
    public:
        explicit iterator(const W_TNode<T>* node) : node_(node) {}
        As* operator*() const { return static_cast<As*>(node_->item); }
        iterator& operator++() {
            node_ = node_->next;
            return *this;
        }
        bool operator==(const iterator& other) const = default;

    private:
        const W_TNode<T>* node_;
    };

    // No items.
    W_TList_Items() = default;
    explicit W_TList_Items(const W_TList<T>& list) : head_(list.head()) {}
    iterator begin() const { return iterator(head_); }
    iterator end() const { return iterator(nullptr); }

private:
    const W_TNode<T>* head_ = nullptr;
};

template <class T> W_TList_Items<T> w_items(const W_TList<T>& list) {
    return W_TList_Items<T>(list);
}

template <class T> template <class Compare> void W_TList<T>::sort(Compare compare) {
    const int n = count_;
    if (n < 2) {
        return;
    }
    std::unique_ptr<T*[]> items(new (std::nothrow) T*[static_cast<std::size_t>(n)]);
    if (!items) {
        return;
    }
    int i = 0;
    for (W_TNode<T>* node = head_; node != nullptr; node = node->next) {
        items[i++] = node->item;
    }
    qx_quicksort(items.get(), n, compare);
    // The nodes stay where they are and take the items in their new order.
    i = 0;
    for (W_TNode<T>* node = head_; node != nullptr; node = node->next) {
        node->item = items[i++];
    }
}

// Hands item to an owning list; the item is freed when the list cannot take it (no node could
// be had for it).
template <class T> void append_owned(W_TList<T>& list, std::unique_ptr<T> item) {
    const int before = list.count();
    list.append(item.get());
    if (list.count() != before) {
        (void)item.release();
    }
}
