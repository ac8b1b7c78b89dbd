#pragma once

#include "model/Qx_List.h"

#include <memory>

// The walks over the lists the model answers (null for none) that every page writer makes.

template <class T> bool is_empty(const std::unique_ptr<Qx_TList<T>>& list) {
    return list == nullptr || list->count() == 0;
}

// f on each item of list, as a T; nothing for a null list.
template <class T, class F> void for_each_item(const std::unique_ptr<Qx_TList<T>>& list, F&& f) {
    if (list == nullptr) {
        return;
    }
    for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr; node = node->next) {
        f(static_cast<T&>(*node->item));
    }
}
