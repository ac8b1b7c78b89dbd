#pragma once

#include "model/W_THash.h"

#include <cstdint>

class Qx_Component;

// The component cache of a project: finds a loaded component by its id in one of its buckets
// (256 for a project). It holds plain pointers and never releases a component; a component
// enters when the project loads or creates it and leaves when its last reference goes.
// C needs `std::uint32_t id() const`; the table is the instance over Qx_Component.
template <class C> class Qx_Id_Table {
public:
    explicit Qx_Id_Table(int bucket_count) : table_(bucket_count, &id_of, false) {}

    // A null component is ignored.
    void insert(C* component) {
        if (component != nullptr) {
            table_.insert(component);
        }
    }
    C* find(std::uint32_t id) const { return table_.find(id); }
    C* remove(std::uint32_t id) { return table_.remove(id); }

    const W_THash<C>& buckets() const { return table_; }

private:
    static std::uint32_t id_of(const C* component) { return component->id(); }

    W_THash<C> table_;
};

template <class C> class Qx_Id_Table_Iterator {
public:
    explicit Qx_Id_Table_Iterator(const Qx_Id_Table<C>& table) : walk_(table.buckets()) {}
    C* next_item() { return walk_.next_item(); }

private:
    W_THash_Iterator<C> walk_;
};

using Qx_Hash_Table = Qx_Id_Table<Qx_Component>;
using Qx_Hash_Table_Iterator = Qx_Id_Table_Iterator<Qx_Component>;
