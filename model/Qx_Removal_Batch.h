#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TArray.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class Qx_Component;
class Qx_Project;

// Takes many ids out of a project's long id arrays at once. Removing the ids one at a time
// searches each array from its first slot per id; a caller that deletes a whole set of
// components (a generator's temporaries, all at the end of the pools, the project's tables and
// a flow's use and link lists) opens a batch over the project, and every removal that goes
// through take_out while it is open is only noted. Closing the batch takes the noted ids out of
// each array in one pass: the first slot holding each noted id goes (twice noted, the first two),
// the values that stay keep their order, packed at the front, and used() counts them, exactly
// as the removals one by one with compaction would leave it. An array none of whose noted ids
// it holds is not touched.
//
// Rule for readers while a batch is open: an array handed to take_out may still hold the ids of
// components deleted meanwhile, until the batch closes. Whoever opens a batch reads none of those
// arrays (a pool's ids, the project's tables, a diagram's use and link lists) before closing it,
// and adds no id to them that it has taken out. Batches are per thread and nest: the innermost
// open batch over the same project takes the removals.
class Qx_Removal_Batch {
public:
    explicit Qx_Removal_Batch(const Qx_Project& project);
    Qx_Removal_Batch(const Qx_Removal_Batch&) = delete;
    Qx_Removal_Batch& operator=(const Qx_Removal_Batch&) = delete;
    ~Qx_Removal_Batch();

    // Takes id out of ids: at once (the first slot holding it, compacting) when no batch over
    // project is open on this thread, else when that batch closes. holder, when given, is the
    // cached component that owns ids: the batch keeps a reference on it until then, so the array
    // outlives the batch and the component is written after the removal.
    static void take_out(const Qx_Project& project, Id_Array& ids, std::uint32_t id,
                         Qx_Component* holder = nullptr);

    // Takes the ids out now (the close does this for each array).
    static void remove_all(Id_Array& ids, const std::vector<std::uint32_t>& removed);

private:
    struct Noted {
        std::vector<std::uint32_t> ids;
        Qx_Ref<Qx_Component> holder;
    };

    static Qx_Removal_Batch* open_over(const Qx_Project& project);

    const Qx_Project& project_;
    Qx_Removal_Batch* outer_;
    // In the order the arrays were first noted, so the close is the same from run to run.
    std::vector<Id_Array*> order_;
    std::unordered_map<Id_Array*, Noted> noted_;

    static inline thread_local Qx_Removal_Batch* innermost_ = nullptr;
};
