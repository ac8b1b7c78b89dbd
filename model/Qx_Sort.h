#pragma once

#include "model/W_TStack.h"

#include <utility>

// The one sort of the system, shared by the component lists and the maker's lists: an
// iterative quicksort (median of three, explicit stack) that hands ranges shorter than 16 to
// an insertion sort. A comparator writes -1, 0 or 1 into its first argument; only -1 moves an
// element in a partition and only 1 in the insertion sort, so a comparator answering 0 keeps
// ranges of up to 15 equal elements in their order. The sort is not stable beyond that.
namespace qx_sort_detail {

inline constexpr int stack_capacity = 5000;
inline constexpr int stack_grow_step = 2500;
inline constexpr int insertion_limit = 15;

template <class P, class Compare> bool less(Compare& compare, const P& a, const P& b) {
    int result = 0;
    compare(result, a, b);
    return result == -1;
}

template <class P, class Compare> bool greater(Compare& compare, const P& a, const P& b) {
    int result = 0;
    compare(result, a, b);
    return result == 1;
}

template <class P, class Compare> int partition(P* a, int lo, int hi, Compare& compare) {
    const int mid = lo + (hi - lo) / 2;
    const P& x = a[lo];
    const P& y = a[mid];
    const P& z = a[hi];
    int chosen;
    if (less(compare, x, z)) {
        chosen = !less(compare, x, y) ? lo : (less(compare, y, z) ? mid : hi);
    } else {
        chosen = !less(compare, z, y) ? hi : (less(compare, y, x) ? mid : lo);
    }
    if (chosen != lo) {
        std::swap(a[lo], a[chosen]);
    }
    const P pivot = a[lo];
    int m = lo;
    for (int i = lo + 1; i <= hi; ++i) {
        if (less(compare, a[i], pivot)) {
            ++m;
            std::swap(a[m], a[i]);
        }
    }
    std::swap(a[lo], a[m]);
    return m;
}

// The backward scan is bounded by the start of the array, not by lo: elements left of lo
// never compare 1 against the range under a consistent comparator.
template <class P, class Compare> void insertion_sort(P* a, int lo, int hi, Compare& compare) {
    for (int i = lo + 1; i <= hi; ++i) {
        P v = a[i];
        int j = i - 1;
        while (j >= 0 && greater(compare, a[j], v)) {
            a[j + 1] = a[j];
            --j;
        }
        a[j + 1] = v;
    }
}

} // namespace qx_sort_detail

// The same on a stack the caller keeps, so that many small sorts in a row share one; the
// stack is left empty.
template <class P, class Compare>
void qx_quicksort(P* a, int n, Compare compare, W_TStack<int>& stack) {
    using namespace qx_sort_detail;
    if (n < 2) {
        return;
    }
    stack.push(n - 1);
    stack.push(0);
    while (!stack.empty()) {
        const int lo = stack.pop();
        int hi = stack.pop();
        while (hi - lo >= insertion_limit) {
            const int p = partition(a, lo, hi, compare);
            stack.push(hi);
            stack.push(p + 1);
            hi = p - 1;
        }
        if (hi > lo) {
            insertion_sort(a, lo, hi, compare);
        }
    }
}

template <class P, class Compare> void qx_quicksort(P* a, int n, Compare compare) {
    if (n < 2) {
        return;
    }
    W_TStack<int> stack(qx_sort_detail::stack_capacity, qx_sort_detail::stack_grow_step);
    qx_quicksort(a, n, compare, stack);
}
