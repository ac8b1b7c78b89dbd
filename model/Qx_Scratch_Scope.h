#pragma once

#include <cstddef>
#include <vector>

class Qx_Component;
class Qx_Project;

// Keeps what a job makes only for its own run out of the record store: while the scope is
// open, every component the project creates enters its cache without a record (the store is
// neither written nor read for it), and the scope keeps one reference on it so that no release
// writes it meanwhile. The components are part of the project as any other (loads, lists and
// pools answer them); deleting one finds no record to delete, which a deletion allows.
//
// Closing the scope gives the references back in the order the components were made: a
// component that was deleted goes unwritten, one that is still there (not a job's temporary
// after all) is written by its last release as any modified component is, so nothing it made
// is lost. Scopes do not nest: an inner scope leaves the outer one in charge. When the scope
// cannot keep one more component (no memory), the project makes it the usual way.
class Qx_Scratch_Scope {
public:
    explicit Qx_Scratch_Scope(Qx_Project& project);
    Qx_Scratch_Scope(const Qx_Scratch_Scope&) = delete;
    Qx_Scratch_Scope& operator=(const Qx_Scratch_Scope&) = delete;
    ~Qx_Scratch_Scope();

    std::size_t made_count() const { return made_.size(); }

private:
    friend class Qx_Project;
    // Takes one more reference on a component just made; false (nothing taken) without room.
    bool keep(Qx_Component& component);

    Qx_Project& project_;
    bool active_;
    std::vector<Qx_Component*> made_;
};
