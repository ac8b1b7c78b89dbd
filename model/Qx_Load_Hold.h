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

    std::size_t held_count() const { return held_.size() + lasting_.size(); }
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
    // The same for a pool item just made, which a build hold keeps until it closes
    // (Qx_Build_Hold::let_go).
    void keep_made_item(Qx_Component& component);

protected:
    Qx_Load_Hold(Qx_Project& project, std::size_t limit, bool keeps_made);

private:
    Qx_Project& project_;
    Qx_Load_Hold* outer_;
    std::size_t limit_;
    bool keeps_made_ = false;
    std::vector<Qx_Component*> held_;
    // Of a build hold: the pool items made, kept until it closes.
    std::vector<Qx_Component*> lasting_;

    friend class Qx_Project;
    friend class Qx_Build_Hold;
    // Takes one more reference on a component just read, while there is room.
    void keep(Qx_Component& component);
    // Gives back the references of held_, in order (Qx_Build_Hold::let_go).
    void let_go_held();
};

// Builds a model in memory and writes it once: while the hold is open and innermost, every
// component made (and every one read) keeps one more reference, and a new element enters the
// cache as made (Qx_Project::cache_new_component), without the write and read-back that
// otherwise come first. Closing the hold gives the references back, those on the pool items made
// first, each in the order the components came, so each modified record is written once, then
// (or once a part, see let_go), and a component made and deleted again meanwhile (a generator's
// temporary) is never written at all; a component whose write fails stays cached as at any last
// release, and the next save writes it or answers the failure.
// It holds without limit; a job that builds its model a part at a time bounds its memory by
// the largest part with let_go at the end of each part.
class Qx_Build_Hold : public Qx_Load_Hold {
public:
    explicit Qx_Build_Hold(Qx_Project& project)
        : Qx_Load_Hold(project, std::numeric_limits<std::size_t>::max(), true) {}

    // Gives back, in the order they came, the references taken since the hold opened or last
    // let go, but those on the pool items made (the parts share them: each part would read,
    // change and write them again), which it keeps until it closes. A component nobody else
    // holds is written then and leaves the cache; a later part that needs it reads it back.
    void let_go();
    // The same for the project's innermost hold when that is a build hold; nothing otherwise.
    static void let_go(Qx_Project& project);
};
