#pragma once

#include "model/Qx_Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

class Qx_Pool;
class Qx_Pool_Item;
class Qx_Project;

// Finds a pool's first item of a name, in pool order, without loading the whole pool for every
// lookup: each pool's index is extended as items are appended and built again when the pool
// changed any other way. An item renamed meanwhile is caught by checking the name of the item
// found; the index is then built once more.
class Qx_Pool_Name_Index {
public:
    explicit Qx_Pool_Name_Index(Qx_Project& project) : project_(project) {}
    Qx_Pool_Name_Index(const Qx_Pool_Name_Index&) = delete;
    Qx_Pool_Name_Index& operator=(const Qx_Pool_Name_Index&) = delete;

    // The first item of pool named exactly name; empty when there is none.
    Qx_Ref<Qx_Pool_Item> find(Qx_Pool& pool, std::string_view name);
    // Drops every pool's index, for a reader that may have renamed items wholesale.
    void forget() { indexes_.clear(); }

private:
    struct Pool_Index {
        int indexed = 0;
        std::uint32_t last_id = 0;
        std::unordered_map<std::string, std::uint32_t> first_ids;
    };
    void update(Qx_Pool& pool, Pool_Index& index, bool rebuild);

    Qx_Project& project_;
    std::map<const Qx_Pool*, Pool_Index> indexes_;
};
