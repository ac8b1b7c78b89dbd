#pragma once

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

class Qx_Job_Status;
class Qx3_Linkable;
class Qx3_Process_Flow;
class Qx3_Project;

// Copies a process flow with everything below it: new uses, junctions, referents and links
// mirroring the source's, and every decomposition copied and hung under the matching new
// use, to any depth. In simulation mode it builds one flat top-level flow instead, in which
// each use marked for plugging is replaced in place by a copy of its chosen decomposition.
// Old ids map to the ids of their copies while one flow is copied, so links, referents and
// attachments are rebuilt between the copies.
class Duplicate_PFlow {
public:
    struct Hex_Pair {
        std::uint32_t old_id = 0;
        std::uint32_t new_id = 0;
    };
    // A decomposition waiting to be copied under a new use; holds a reference to both.
    struct Dup_Info {
        Qx_Ref<Qx3_Process_Flow> source;
        Qx_Ref<Qx3_Uob_Use> use;
    };

    Duplicate_PFlow(Qx3_Project& project, Qx_Job_Status& job_status);
    Duplicate_PFlow(const Duplicate_PFlow&) = delete;
    Duplicate_PFlow& operator=(const Duplicate_PFlow&) = delete;
    ~Duplicate_PFlow();

    // The copy with one reference, or null when its first flow cannot be made. In simulation
    // mode, stand_ins (may be null) receives a reference to every element of the copy that got
    // a work id: the work id lives only in memory, so it lasts while the element is held.
    Qx_Ref<Qx3_Process_Flow> run(Qx3_Process_Flow& source, const char* name, bool simulation,
                                 std::vector<Qx_Ref<Qx3_Linkable>>* stand_ins = nullptr);

private:
    using Id_Map = std::unordered_map<std::uint32_t, std::uint32_t>;

    void copy_flow(Qx3_Process_Flow& source, const char* name, Qx3_Uob_Use* parent);
    void copy_contents();
    void copy_attributes();
    void copy_uses();
    void queue_decompositions(Qx3_Uob_Use& old_use, Qx3_Uob_Use& new_use);
    void copy_junctions();
    void copy_referents();
    void copy_links();
    void reattach_referents();
    void splice(Qx3_Uob_Use& plugged, Qx3_Process_Flow& decomposition);
    // The copy of the element of old_id (a use, junction, referent or link), or null.
    Qx_Ref<Qx_Component> find_copy(std::uint32_t old_id);
    Qx_Ref<Qx3_Linkable> find_linkable_copy(std::uint32_t old_id);
    void clear_maps();
    void hold_stand_in(Qx3_Linkable& element);
    void report();
    bool aborted() const;

    Id_Map use_map_;
    Id_Map junction_map_;
    Id_Map referent_map_;
    Id_Map link_map_;
    // In the order found; walked most recent first.
    std::vector<Hex_Pair> attachment_map_;
    Qx_TList<Qx3_Uob_Use> new_uses_{true};
    Qx_TList<Qx3_Junction> new_junctions_{true};
    Qx_TList<Qx3_Referent> new_referents_{true};
    // Used as a stack: entries go in and come out at the front.
    std::deque<Dup_Info> pending_;
    Qx3_Project* project_;
    Qx_Job_Status* job_status_;
    Qx_Ref<Qx3_Process_Flow> source_;
    Qx_Ref<Qx3_Process_Flow> target_;
    Qx_Ref<Qx3_Process_Flow> top_copy_;
    std::vector<Qx_Ref<Qx3_Linkable>>* stand_ins_ = nullptr;
    // The start and exit elements of the decompositions spliced so far, held until the run
    // ends so that a splice one level further down finds the work id its use was given.
    std::vector<Qx_Ref<Qx3_Linkable>> marked_originals_;
    std::int32_t progress_ = 0;
    bool plugging_ = false;
    bool simulation_mode_ = false;
};

// Each answers the new flow with one reference, or null.
Qx_Ref<Qx3_Process_Flow> duplicate_pflow(Qx3_Process_Flow& flow, Qx_Job_Status& job_status,
                                         const char* name);
// The flat flow "Sim-Model", for the caller to delete when done. The caller holds stand_ins
// (may be null) for as long as it reads the work ids of the copy's elements.
Qx_Ref<Qx3_Process_Flow>
duplicate_pflow_as_sim_model(Qx3_Process_Flow& flow, Qx_Job_Status& job_status,
                             std::vector<Qx_Ref<Qx3_Linkable>>* stand_ins = nullptr);
