#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

// The drawables of one kind that a display owns. A new drawable goes in at the head, so the
// list holds its drawables newest first, and every walk (iteration, at) starts at the head;
// the drawing order and the hit-test order of the display follow from it.
template <class T> class Drawable_List {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        explicit const_iterator(typename std::vector<std::unique_ptr<T>>::const_reverse_iterator at)
            : at_(at) {}
        T* operator*() const { return at_->get(); }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        typename std::vector<std::unique_ptr<T>>::const_reverse_iterator at_;
    };

    Drawable_List() = default;
    Drawable_List(const Drawable_List&) = delete;
    Drawable_List& operator=(const Drawable_List&) = delete;

    // Answers the drawable, or null when it could not be added (nothing is kept then).
    T* insert_head(std::unique_ptr<T> item) {
        if (!item) {
            return nullptr;
        }
        items_.push_back(std::move(item));
        return items_.back().get();
    }
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // The drawable at a place counted from the head; null outside the list.
    T* at(int index) const {
        if (index < 0 || index >= count()) {
            return nullptr;
        }
        return items_[items_.size() - 1 - static_cast<std::size_t>(index)].get();
    }
    T* tail() const { return items_.empty() ? nullptr : items_.front().get(); }
    void clear() { items_.clear(); }

    const_iterator begin() const { return const_iterator(items_.crbegin()); }
    const_iterator end() const { return const_iterator(items_.crend()); }

private:
    // Oldest first; the head of the list is the back.
    std::vector<std::unique_ptr<T>> items_;
};
