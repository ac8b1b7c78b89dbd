#pragma once

#include "model/Qx_Id_Map.h"

#include <cstdint>

// The ids a pass over the records has met, each marked in an array by id: a test is one load,
// where a search of a list of the ids met would grow with the square of the records.
class Witness_Id_Set {
public:
    bool contains(std::uint32_t id) const { return marks_.get(id) != 0; }
    void insert(std::uint32_t id) { marks_.set(id, 1); }
    // Whether id was met before; marks it when it was not.
    bool met_before(std::uint32_t id) {
        if (contains(id)) {
            return true;
        }
        insert(id);
        return false;
    }

private:
    Qx_Id_Map<std::uint8_t> marks_;
};
