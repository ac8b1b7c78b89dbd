#pragma once

#include <cstddef>
#include <vector>

class Qx_Component;
class Qx_Project;

// Keeps what a long read-only walk loads: while the hold is open, every component the project
// reads from its record store keeps one more reference, so a walk that comes back to the same
// components (a report names a process at each of its uses, its links name both ends) reads
// each of them once instead of once per visit. Components that were already cached, and those
// created meanwhile, are not held.
//
// At most `limit` components are held, so a walk over a very large project costs no more
// memory than that; later reads go back to the usual release on last use. Closing the hold
// gives the references back in the order the components were read (a modified one is written
// then, as at any last release). Holds nest: an inner hold's components go back when it closes,
// and the outer hold resumes.
class Qx_Load_Hold {
public:
    static constexpr std::size_t default_limit = 100000;

    explicit Qx_Load_Hold(Qx_Project& project, std::size_t limit = default_limit);
    Qx_Load_Hold(const Qx_Load_Hold&) = delete;
    Qx_Load_Hold& operator=(const Qx_Load_Hold&) = delete;
    ~Qx_Load_Hold();

    std::size_t held_count() const { return held_.size(); }

private:
    Qx_Project& project_;
    Qx_Load_Hold* outer_;
    std::size_t limit_;
    std::vector<Qx_Component*> held_;

    friend class Qx_Project;
    // Takes one more reference on a component just read, while there is room.
    void keep(Qx_Component& component);
};
