#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

// A growable stack of values; the sort of component lists keeps its ranges on one.
template <class T> class W_TStack {
public:
    W_TStack(int capacity, int grow_step)
        : capacity_(capacity == 0 ? 5 : capacity),
          grow_step_(grow_step == 0 ? capacity_ : grow_step),
          items_(new (std::nothrow) T[static_cast<std::size_t>(capacity_)]) {
        if (!items_) {
            capacity_ = 0;
        }
    }

    W_TStack(const W_TStack&) = delete;
    W_TStack& operator=(const W_TStack&) = delete;

    // Drops the value when the stack is full and cannot grow.
    void push(T value) {
        if (top_ + 1 >= capacity_ && !grow()) {
            return;
        }
        items_[++top_] = value;
    }

    // The top value, removed; a default value (0) when the stack is empty.
    T pop() { return top_ < 0 ? T{} : items_[top_--]; }

    int item_count() const { return top_ + 1; }
    int capacity() const { return capacity_; }
    bool empty() const { return top_ < 0; }

private:
    bool grow() {
        const int bigger = capacity_ + grow_step_;
        if (bigger <= capacity_) {
            return false;
        }
        std::unique_ptr<T[]> fresh(new (std::nothrow) T[static_cast<std::size_t>(bigger)]);
        if (!fresh) {
            return false;
        }
        std::copy_n(items_.get(), top_ + 1, fresh.get());
        items_ = std::move(fresh);
        capacity_ = bigger;
        return true;
    }

    int capacity_;
    int grow_step_;
    int top_ = -1;
    std::unique_ptr<T[]> items_;
};
