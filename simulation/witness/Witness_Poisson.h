#pragma once

#include <cstdint>

// One process use of a location object used by several uses (a poisson machine): the element
// before the use, the record that stands there, and whether no other use of the object comes
// after the same record.
struct Witness_Poisson {
    std::uint32_t predecessor = 0;
    std::uint32_t predecessor_machine = 0;
    std::int32_t unique = 1;
};
