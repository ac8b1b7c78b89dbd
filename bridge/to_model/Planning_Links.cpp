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

void apply_start_to_start(Working_Lists& lists, std::int32_t p, std::int32_t s) {
    std::int32_t g = 0;
    for (Link_Entry& entry : lists.links) {
        if (entry.destination != p && entry.destination != s) {
            continue;
        }
        if (make_fan_out_sync_and(lists.junctions, entry.origin)) {
            g = entry.origin;
        } else {
            entry.state = deleted_link;
        }
    }
    std::int32_t a = 0;
    std::int32_t b = 0;
    for (const Link_Entry& entry : lists.links) {
        if (entry.state != deleted_link) {
            continue;
        }
        if (entry.destination == p) {
            a = entry.origin;
        } else if (entry.destination == s) {
            b = entry.origin;
        }
    }
    if (g == 0) {
        g = lists.add_junction(fan_out, sync_and);
    }
    if (a != 0 && b != 0) {
        const std::int32_t h = lists.add_junction(fan_in, async_and);
        lists.add_link_unless_listed(a, h);
        lists.add_link_unless_listed(b, h);
        lists.add_link_unless_listed(h, g);
    } else if (a != 0) {
        lists.add_link_unless_listed(a, g);
    } else if (b != 0) {
        lists.add_link_unless_listed(b, g);
    }
    lists.add_link_unless_listed(g, p);
    lists.add_link_unless_listed(g, s);
}

void apply_finish_to_finish(Working_Lists& lists, std::int32_t p, std::int32_t s) {
    std::int32_t j_in = 0;
    for (Link_Entry& entry : lists.links) {
        if (entry.origin != p && entry.origin != s) {
            continue;
        }
        if (make_fan_in_sync_and(lists.junctions, entry.destination)) {
            j_in = entry.destination;
        } else {
            entry.state = deleted_link;
        }
    }
    std::int32_t a = 0;
    std::int32_t b = 0;
    for (const Link_Entry& entry : lists.links) {
        if (entry.state != deleted_link) {
            continue;
        }
        if (entry.origin == p) {
            a = entry.destination;
        } else if (entry.origin == s) {
            b = entry.destination;
        }
    }
    if (j_in == 0) {
        j_in = lists.add_junction(fan_in, sync_and);
    }
    if (a != 0 && b != 0) {
        const std::int32_t j_out = lists.add_junction(fan_out, async_and);
        lists.add_link_unless_listed(j_out, a);
        lists.add_link_unless_listed(j_out, b);
        lists.add_link_unless_listed(j_in, j_out);
    } else if (a != 0) {
        lists.add_link_unless_listed(j_in, a);
    } else if (b != 0) {
        lists.add_link_unless_listed(j_in, b);
    }
    lists.add_link_unless_listed(p, j_in);
    lists.add_link_unless_listed(s, j_in);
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
            apply_start_to_start(lists, link.pred, link.succ);
        }
    }
}

void analyse_finish_to_finish_links(Section_Writer& out, Working_Lists& lists) {
    for (const Planning_Link& link : read_links(out, finish_to_finish)) {
        if (both_in_scenario(lists, link)) {
            apply_finish_to_finish(lists, link.pred, link.succ);
        }
    }
}

} // namespace fw
