/*
 * Collects the diagrams below a starting diagram by two functions that call each other: add_below
 * goes through a diagram's occurrences and loads their decompositions, and add_flow_tree lists
 * each one and goes down into it. Both share one Walk, whose list holds the result and whose id
 * set stops repeats. The starting diagram itself is never listed.
 */
#include "neutral_text/Qx3_Dump_Tree.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {

// Passed unchanged through the whole recursion; list and listed grow together by reference, so
// each level sees what the others have listed.
struct Walk {
    Qx3_Project& project;
    Qx_TList<Qx3_Diagram>& list;
    // The ids of list's diagrams.
    std::unordered_set<std::uint32_t>& listed;
    std::uint32_t top_id;
    // Null means no filter. The ids must ascend, because may_decompose uses a binary search.
    const std::vector<std::uint32_t>* parent_use_ids;

    bool may_decompose(std::uint32_t use_id) const {
        return parent_use_ids == nullptr ||
               std::binary_search(parent_use_ids->begin(), parent_use_ids->end(), use_id);
    }
};

void add_below(const Walk& walk, Qx3_Diagram& diagram);

void add_flow_tree(const Walk& walk, Qx_Ref<Qx3_Diagram> child) {
    // The starting diagram is in neither list nor listed, so its id is tested separately. The
    // insert comes before the descent, so a cycle back to this child ends here.
    if (!child || child->id() == walk.top_id || !walk.listed.insert(child->id()).second) {
        return;
    }
    // Taken before the move, which leaves child empty; the list then holds the diagram during the
    // descent.
    Qx3_Diagram* kept = child.get();
    walk.list.append(std::move(child));
    add_below(walk, *kept);
}

void add_below(const Walk& walk, Qx3_Diagram& diagram) {
    Qx3_Project& project = walk.project;
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        const Id_Array& ids = flow->uob_use_ids();
        for (int i = 0; i < ids.used(); ++i) {
            if (!walk.may_decompose(ids[i])) {
                continue;
            }
            Qx_Ref<Qx3_Uob_Use> use = project.load_uob_use(ids[i]);
            if (!use) {
                continue;
            }
            auto below = use->decompositions();
            while (below->count() > 0) {
                // Each diagram is taken off the front with its reference, which adopt takes over
                // without adding another.
                add_flow_tree(walk, Qx_Ref<Qx3_Diagram>::adopt(below->remove_at(0)));
            }
        }
        return;
    }
    if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        const Id_Array& ids = ostn->state_use_ids();
        for (int i = 0; i < ids.used(); ++i) {
            if (!walk.may_decompose(ids[i])) {
                continue;
            }
            Qx_Ref<Qx3_State_Use> use = project.load_state_use(ids[i]);
            if (!use) {
                continue;
            }
            const Id_Array& decompositions = use->decomposition_ids();
            for (int k = 0; k < decompositions.used(); ++k) {
                add_flow_tree(walk, project.load_ostn(decompositions[k]));
            }
        }
    }
}

} // namespace

namespace qx3_dump {

std::unique_ptr<Qx_TList<Qx3_Diagram>>
diagrams_below(Qx3_Diagram& diagram, const std::vector<std::uint32_t>* parent_use_ids) {
    auto list = std::make_unique<Qx_TList<Qx3_Diagram>>(true);
    std::unordered_set<std::uint32_t> listed;
    add_below(Walk{*diagram.project(), *list, listed, diagram.id(), parent_use_ids}, diagram);
    return list;
}

} // namespace qx3_dump
