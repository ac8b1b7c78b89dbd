#pragma once

#include <cstddef>
#include <limits>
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
    // Whether components made while the hold is open are held too (Qx_Build_Hold).
    bool keeps_made() const { return keeps_made_; }
    // Whether the project's innermost hold is a build hold.
    static bool defers_first_writes(const Qx_Project& project);
    // Takes one more reference on a component just made, when this hold keeps those.
    void keep_made(Qx_Component& component) {
        if (keeps_made_) {
            keep(component);
        }
    }

protected:
    Qx_Load_Hold(Qx_Project& project, std::size_t limit, bool keeps_made);

private:
    Qx_Project& project_;
    Qx_Load_Hold* outer_;
    std::size_t limit_;
    bool keeps_made_ = false;
    std::vector<Qx_Component*> held_;

    friend class Qx_Project;
    // Takes one more reference on a component just read, while there is room.
    void keep(Qx_Component& component);
};

// Builds a model in memory and writes it once: while the hold is open and innermost, every
// component made (and every one read) keeps one more reference, and a new element enters the
// cache as made (Qx_Project::cache_new_component), without the write and read-back that
// otherwise come first. Closing the hold gives the references back in the order the components
// came, so each modified record is written once, then, and a component made and deleted again
// meanwhile (a generator's temporary) is never written at all; a component whose write fails
// stays cached as at any last release, and the next save writes it or answers the failure.
// Inside an all-or-nothing edit the edit still holds them as the hold closes: its
// write_changes writes them (Qx_Edit_Scope). It holds without limit: memory grows with what
// is built.
class Qx_Build_Hold : public Qx_Load_Hold {
public:
    explicit Qx_Build_Hold(Qx_Project& project)
        : Qx_Load_Hold(project, std::numeric_limits<std::size_t>::max(), true) {}
};
