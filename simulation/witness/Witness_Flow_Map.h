#pragma once

#include "model/Qx_Id_Map.h"

#include <cstdint>
#include <vector>

struct Witness_Context;

// The neighbours of every element of the prepared flow, gathered in one pass once the
// preparation has placed its dummies: the sections ask for an element's first predecessor and
// successor again and again, and each answer read from the flow loads the element, its first
// link and the element at the link's far end, three components scattered over the heap. Here
// they are one compact entry per element, found by id.
//
// An entry holds only what the flow answers: the first incoming link's origin and the first
// outgoing link's destination, each kept only when it is itself an element of the map (so the
// flow would load it), and whether the element or its successor is a referent, whose successor
// the look-ups find by their own rules. Whatever the map does not hold the caller asks the flow.
// The map is given up at the next change of the flow (Witness_Context::flow_changed()).
class Witness_Flow_Map {
public:
    struct Entry {
        std::uint32_t id = 0;
        // 0 when the element has no such neighbour.
        std::uint32_t before = 0;
        std::uint32_t after = 0;
        // Whether the flow's answer is known here; when not, the caller asks the flow.
        bool before_known = false;
        bool after_known = false;
        bool is_referent = false;
        bool after_is_referent = false;
    };

    explicit Witness_Flow_Map(Witness_Context& context) : ctx_(context) {}

    // Gathers the flow's uses, junctions and referents as they are now.
    void take();
    // The element's entry; null when the map holds none for it (not taken, taken before the
    // flow last changed, or no element of the flow).
    const Entry* find(std::uint32_t element_id) const;

private:
    Witness_Context& ctx_;
    std::vector<Entry> entries_;
    // The slot of each element's entry, plus one.
    Qx_Id_Map<std::uint32_t> slots_;
    bool taken_ = false;
    std::uint64_t taken_at_ = 0;
};
