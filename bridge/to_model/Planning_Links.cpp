#include "bridge/to_model/Planning_Links.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Section_Writer.h"
#include "bridge/to_model/Working_Lists.h"
#include "platform/ado/Recordset.h"

#include <algorithm>

namespace fw {
namespace {

struct Planning_Link {
    std::int32_t uid = 0;
    std::int32_t pred = 0;
    std::int32_t succ = 0;
};

// The links of one kind, in the database's order; with a task, only those whose `end` column
// names it.
std::vector<Planning_Link> read_links(Section_Writer& out, int link_type, const char* end = nullptr,
                                      std::int32_t task = 0) {
    std::vector<Planning_Link> links;
    const Conversion_State& state = conversion_state();
    std::string sql = "SELECT * FROM [MSP_LINKS] WHERE ";
    std::vector<ado::Variant> parameters;
    if (end != nullptr) {
        sql += std::string(end) + " = ? AND ";
        parameters.emplace_back(task);
    }
    sql += "PROJ_ID = ? AND LINK_TYPE = " + std::to_string(link_type);
    parameters.emplace_back(state.project_id);
    ado::Recordset set;
    out.open(set, sql, std::move(parameters), state.connection);
    while (out.ok() && !set.Eof()) {
        Planning_Link link;
        link.uid = out.number(set, "LINK_UID");
        link.pred = out.number(set, "LINK_PRED_UID");
        link.succ = out.number(set, "LINK_SUCC_UID");
        if (out.ok()) {
            links.push_back(link);
        }
        out.check(set.MoveNext());
    }
    if (set.is_open()) {
        (void)set.Close();
    }
    return links;
}

constexpr int finish_to_finish = 0;
constexpr int finish_to_start = 1;
constexpr int start_to_start = 3;

bool both_in_scenario(const Working_Lists& lists, const Planning_Link& link) {
    return lists.is_scenario_task(link.pred) && lists.is_scenario_task(link.succ);
}

// Which ends of two tasks a start-to-start or finish-to-finish link ties together.
enum class Tied_Ends { starts, finishes };

// Makes the two tasks begin (or end) together through one synchronous AND junction: a
// fan-out junction in front of both starts, or a fan-in junction behind both finishes. Of the
// links that touch the tied ends, one whose far end is already a junction of that fan makes
// the junction synchronous AND and the shared one (the last such wins); any other is marked
// deleted, and the far ends of the first task's and the second task's deleted links (the last
// found of each) are joined again through the shared junction, both of them through an
// asynchronous AND junction of the opposite fan. A new shared junction is made when none was
// found. Finish-to-finish is the mirror image of start-to-start: the same steps with every
// link reversed.
void tie_task_ends(Working_Lists& lists, std::int32_t first_task, std::int32_t second_task,
                   Tied_Ends ends) {
    const bool starts = ends == Tied_Ends::starts;
    const auto tied_end = [starts](const Link_Entry& entry) {
        return starts ? entry.destination : entry.origin;
    };
    const auto far_end = [starts](const Link_Entry& entry) {
        return starts ? entry.origin : entry.destination;
    };
    // Adds the link between a node nearer the far side and one nearer the tasks, in the flow's
    // direction: toward the tasks for their starts, away from them for their finishes.
    const auto connect = [&lists, starts](std::int32_t farther, std::int32_t nearer) {
        if (starts) {
            lists.add_link_unless_listed(farther, nearer);
        } else {
            lists.add_link_unless_listed(nearer, farther);
        }
    };

    std::int32_t shared_junction = 0;
    for (Link_Entry& entry : lists.links) {
        if (tied_end(entry) != first_task && tied_end(entry) != second_task) {
            continue;
        }
        const bool adopted = starts ? make_fan_out_sync_and(lists.junctions, far_end(entry))
                                    : make_fan_in_sync_and(lists.junctions, far_end(entry));
        if (adopted) {
            shared_junction = far_end(entry);
        } else {
            entry.state = deleted_link;
        }
    }
    std::int32_t first_far_end = 0;
    std::int32_t second_far_end = 0;
    for (const Link_Entry& entry : lists.links) {
        if (entry.state != deleted_link) {
            continue;
        }
        if (tied_end(entry) == first_task) {
            first_far_end = far_end(entry);
        } else if (tied_end(entry) == second_task) {
            second_far_end = far_end(entry);
        }
    }
    if (shared_junction == 0) {
        shared_junction = lists.add_junction(starts ? fan_out : fan_in, sync_and);
    }
    if (first_far_end != 0 && second_far_end != 0) {
        const std::int32_t merge_junction =
            lists.add_junction(starts ? fan_in : fan_out, async_and);
        connect(first_far_end, merge_junction);
        connect(second_far_end, merge_junction);
        connect(merge_junction, shared_junction);
    } else if (first_far_end != 0) {
        connect(first_far_end, shared_junction);
    } else if (second_far_end != 0) {
        connect(second_far_end, shared_junction);
    }
    connect(shared_junction, first_task);
    connect(shared_junction, second_task);
}

} // namespace

void add_fan_in_junction(Section_Writer& out, std::int32_t task, Working_Lists& lists) {
    const std::vector<Planning_Link> entering =
        read_links(out, finish_to_start, "LINK_SUCC_UID", task);
    if (!out.ok() || entering.size() < 2) {
        return;
    }
    const std::int32_t junction = lists.add_junction(fan_in, async_and);
    lists.add_link(junction, entering.front().succ);
    for (const Planning_Link& link : entering) {
        lists.consumed_links.push_back(link.uid);
        lists.add_link(link.pred, junction);
    }
}

void add_fan_out_junction(Section_Writer& out, std::int32_t task, Working_Lists& lists) {
    const std::vector<Planning_Link> leaving =
        read_links(out, finish_to_start, "LINK_PRED_UID", task);
    if (!out.ok() || leaving.size() < 2) {
        return;
    }
    const std::int32_t junction = lists.add_junction(fan_out, async_and);
    lists.add_link(leaving.front().pred, junction);
    for (const Planning_Link& link : leaving) {
        lists.consumed_links.push_back(link.uid);
        lists.add_link(junction, link.succ);
    }
}

void add_single_link(Section_Writer& out, std::int32_t task, Working_Lists& lists) {
    const std::vector<Planning_Link> leaving =
        read_links(out, finish_to_start, "LINK_PRED_UID", task);
    const std::vector<Planning_Link> entering =
        read_links(out, finish_to_start, "LINK_SUCC_UID", task);
    if (!out.ok() || (leaving.size() != 1 && entering.size() != 1)) {
        return;
    }
    const Planning_Link& candidate = leaving.size() == 1 ? leaving.front() : entering.front();
    const auto& consumed = lists.consumed_links;
    if (std::find(consumed.begin(), consumed.end(), candidate.uid) != consumed.end()) {
        return;
    }
    lists.add_link(candidate.pred, candidate.succ);
    lists.consumed_links.push_back(candidate.uid);
}

void add_start_to_start_junctions(Section_Writer& out, Working_Lists& lists) {
    for (const Planning_Link& link : read_links(out, start_to_start)) {
        if (both_in_scenario(lists, link)) {
            tie_task_ends(lists, link.pred, link.succ, Tied_Ends::starts);
        }
    }
}

void analyse_finish_to_finish_links(Section_Writer& out, Working_Lists& lists) {
    for (const Planning_Link& link : read_links(out, finish_to_finish)) {
        if (both_in_scenario(lists, link)) {
            tie_task_ends(lists, link.pred, link.succ, Tied_Ends::finishes);
        }
    }
}

} // namespace fw
