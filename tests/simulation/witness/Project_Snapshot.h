/*
 * Records the ids, links and names a project holds, so that a test can take one snapshot before a
 * run and one after it and compare them with ==. The order of storage does not count.
 */
#pragma once

#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool.h"
#include "model/Qx_Ref.h"
#include "tests/simulation/witness/Witness_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace witness_test {

// The array can have free slots, held as 0, so the whole capacity is walked and not just the used
// count. Slots 7, 0, 3 give 3, 7.
inline std::vector<std::uint32_t> sorted_ids(const Id_Array& ids) {
    std::vector<std::uint32_t> result;
    for (int i = 0; i < ids.capacity(); ++i) {
        if (ids[i] != 0) {
            result.push_back(ids[i]);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

// What a run must leave as it found it: processes, objects, uses, elaborations, object uses,
// junctions, referents, the flow's members, and the links by their two ends (a link taken
// apart and joined again may come back under a new id).
struct Project_Snapshot {
    std::vector<std::vector<std::uint32_t>> ids;
    // A multiset, so two links between the same pair of ends count as two.
    std::multiset<std::pair<std::uint32_t, std::uint32_t>> links;
    std::vector<std::string> process_names;
    std::vector<std::string> object_names;

    explicit Project_Snapshot(Witness_Model& model) {
        Qx3_Project& p = *model.project;
        // The two pools have to come first: the loops below take ids[0] for processes and ids[1]
        // for objects.
        ids.push_back(sorted_ids(p.uob_pool().ids()));
        ids.push_back(sorted_ids(p.object_pool().ids()));
        for (Qx3_Table table : {Qx3_Table::uob_uses, Qx3_Table::junctions, Qx3_Table::referents,
                                Qx3_Table::elabs, Qx3_Table::obj_uses, Qx3_Table::pflows}) {
            ids.push_back(sorted_ids(p.table(table).ids()));
        }
        ids.push_back(sorted_ids(model.flow->uob_use_ids()));
        ids.push_back(sorted_ids(model.flow->junction_ids()));
        auto all = p.list_pf_links();
        for (int i = 0; i < all->count(); ++i) {
            links.emplace(all->item_at(i)->origin_id(), all->item_at(i)->destination_id());
        }
        // Holds only if all of the project's links belong to this one flow.
        EXPECT_EQ(static_cast<std::size_t>(model.flow->link_ids().used()), links.size());
        for (std::uint32_t id : ids[0]) {
            Qx_Ref<Qx3_UOB> uob = p.load_uob(id);
            // An id that does not load still gets an entry, so the names stay in step with the
            // ids.
            process_names.push_back(uob ? uob->name_text() : "?");
        }
        for (std::uint32_t id : ids[1]) {
            Qx_Ref<Qx3_Object> object = p.load_object(id);
            object_names.push_back(object ? object->name_text() : "?");
        }
    }
    bool operator==(const Project_Snapshot& o) const {
        return std::tie(ids, links, process_names, object_names) ==
               std::tie(o.ids, o.links, o.process_names, o.object_names);
    }
};

} // namespace witness_test
