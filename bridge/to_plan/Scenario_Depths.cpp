// The depth of every scenario in the decomposition tree (Scenario.Project_Order): 0 for a
// top-level scenario, one more than the scenario holding the decomposed occurrence otherwise,
// 9999 for a scenario that no pass reaches.
//
// The passes are played on the rows read once, in memory, and only the depths that changed are
// stored at the end. They give exactly what running each pass's queries on the table would give:
// a pass visits the scenarios that hold its depth at the moment it moves on, in row order, so a
// scenario that an earlier visit of the same pass moved one level deeper is not visited by it;
// a Null number matches nothing in a condition, and a Null Num or Use_Num reads as 0.
#include "bridge/to_plan/Plan_Translation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace fw {
namespace {

constexpr std::int64_t unset_depth = 9999;

class Depth_Passes {
public:
    [[nodiscard]] ado::Status read();
    [[nodiscard]] ado::Status run();
    // Stores the depths that differ from what the rows held, through the set they were read by.
    [[nodiscard]] ado::Status store();

private:
    struct Scenario_Row {
        ado::Variant num;
        std::optional<std::int64_t> parent;
        std::optional<std::int64_t> read_depth;
        std::optional<std::int64_t> depth;
    };

    [[nodiscard]] ado::Status read_occurrences();
    [[nodiscard]] ado::Status visit(std::size_t scenario, std::int64_t depth);
    void place(std::size_t scenario, std::int64_t depth);

    ado::Recordset scenario_set_;
    // In row order.
    std::vector<Scenario_Row> scenarios_;
    // Use_Num of the occurrences by Scenario_Num, each list in row order.
    std::map<std::int64_t, std::vector<ado::Variant>> uses_;
    // The scenarios that decompose each use number, in row order.
    std::map<std::int64_t, std::vector<std::size_t>> decompositions_;
    // The scenarios holding each depth, by row order.
    std::map<std::int64_t, std::set<std::size_t>> at_depth_;
};

ado::Status Depth_Passes::read() {
    if (const ado::Status status =
            open_interim(scenario_set_, "Select Num, Parent_Num, Project_Order from Scenario "
                                        "where " +
                                            project_clause());
        status != ado::ok) {
        return status;
    }
    for (; !scenario_set_.Eof();) {
        Scenario_Row row;
        ado::Variant parent;
        ado::Variant depth;
        ado::Status status = scenario_set_.get("Num", row.num);
        if (status == ado::ok) {
            status = scenario_set_.get("Parent_Num", parent);
        }
        if (status == ado::ok) {
            status = scenario_set_.get("Project_Order", depth);
        }
        if (status == ado::ok) {
            status = scenario_set_.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
        row.parent = compared_number(parent);
        row.read_depth = compared_number(depth);
        row.depth = row.read_depth;
        const std::size_t index = scenarios_.size();
        if (row.parent) {
            decompositions_[*row.parent].push_back(index);
        }
        if (row.depth) {
            at_depth_[*row.depth].insert(index);
        }
        scenarios_.push_back(std::move(row));
    }
    return read_occurrences();
}

ado::Status Depth_Passes::read_occurrences() {
    ado::Recordset occurrences;
    if (const ado::Status status =
            open_interim(occurrences, "Select Scenario_Num, Use_Num from Activity_In_Scenario "
                                      "where " +
                                          project_clause());
        status != ado::ok) {
        return status;
    }
    for (; !occurrences.Eof();) {
        ado::Variant scenario;
        ado::Variant use;
        ado::Status status = occurrences.get("Scenario_Num", scenario);
        if (status == ado::ok) {
            status = occurrences.get("Use_Num", use);
        }
        if (status == ado::ok) {
            status = occurrences.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
        if (const auto num = compared_number(scenario)) {
            uses_[*num].push_back(std::move(use));
        }
    }
    return occurrences.Close();
}

void Depth_Passes::place(std::size_t scenario, std::int64_t depth) {
    Scenario_Row& row = scenarios_[scenario];
    if (row.depth) {
        at_depth_[*row.depth].erase(scenario);
    }
    row.depth = depth;
    at_depth_[depth].insert(scenario);
}

// Every scenario that decomposes an occurrence of this one gets the next depth.
ado::Status Depth_Passes::visit(std::size_t scenario, std::int64_t depth) {
    std::int32_t num = 0;
    if (const ado::Status status = value_number(scenarios_[scenario].num, num); status != ado::ok) {
        return status;
    }
    const auto uses = uses_.find(num);
    if (uses == uses_.end()) {
        return ado::ok;
    }
    for (const ado::Variant& value : uses->second) {
        std::int32_t use = 0;
        if (const ado::Status status = value_number(value, use); status != ado::ok) {
            return status;
        }
        const auto children = decompositions_.find(use);
        if (children == decompositions_.end()) {
            continue;
        }
        for (const std::size_t child : children->second) {
            place(child, depth + 1);
        }
    }
    return ado::ok;
}

ado::Status Depth_Passes::run() {
    const auto all = static_cast<std::int64_t>(scenarios_.size());
    for (std::size_t i = 0; i < scenarios_.size(); ++i) {
        if (scenarios_[i].parent == 0) {
            place(i, 0);
        }
    }
    const auto unset = at_depth_.find(unset_depth);
    const std::int64_t unset_count =
        unset == at_depth_.end() ? 0 : static_cast<std::int64_t>(unset->second.size());
    const std::int64_t passes = std::min(unset_count - 1, all);
    // Depths that no scenario holds make no visit: the passes jump over them.
    for (auto level = at_depth_.lower_bound(0); level != at_depth_.end() && level->first <= passes;
         level = at_depth_.upper_bound(level->first)) {
        const std::int64_t depth = level->first;
        std::optional<std::size_t> last;
        for (;;) {
            const std::set<std::size_t>& members = level->second;
            const auto next = last ? members.upper_bound(*last) : members.begin();
            if (next == members.end()) {
                break;
            }
            last = *next;
            if (const ado::Status status = visit(*last, depth); status != ado::ok) {
                return status;
            }
        }
    }
    return ado::ok;
}

ado::Status Depth_Passes::store() {
    if (!scenarios_.empty()) {
        if (const ado::Status status = scenario_set_.MoveFirst(); status != ado::ok) {
            return status;
        }
    }
    for (const Scenario_Row& row : scenarios_) {
        if (scenario_set_.Eof()) {
            break;
        }
        if (row.depth != row.read_depth) {
            if (const ado::Status status = store_field(
                    scenario_set_, "Project_Order",
                    ado::Variant(static_cast<std::int32_t>(row.depth.value_or(unset_depth))));
                status != ado::ok) {
                return status;
            }
        }
        if (const ado::Status status = scenario_set_.MoveNext(); status != ado::ok) {
            return status;
        }
    }
    return scenario_set_.Close();
}

} // namespace

ado::Status assign_scenario_depths() {
    Depth_Passes passes;
    if (const ado::Status status = passes.read(); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = passes.run(); status != ado::ok) {
        return status;
    }
    return passes.store();
}

} // namespace fw
