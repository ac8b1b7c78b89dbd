/*
 * Finds links that run from a fan-out junction straight into a fan-in junction without the two
 * forming a one-to-one pair, and puts a new fan-out and fan-in between them. The work has two
 * phases. First the fan junctions and the links between them are read into memory and counted by
 * scenario and number; then the links chosen from those counts are rewritten. No row changes
 * before the choice is complete, so the rewriting cannot influence it.
 */
#include "bridge/to_model/Junction_Pairing.h"

#include "bridge/to_model/Junction_Rows.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fw {
namespace {

using Node = std::pair<std::int16_t, std::int16_t>; // scenario, use number

// The pass covers every scenario of the project, so each link carries its own; separate_all needs
// it both for counting and for switching scenario before it writes.
struct Scenario_Link {
    std::int16_t scenario = 0;
    Link_Row row;
};

ado::Status read_int16(ado::Recordset& rows, const char* column, std::int16_t& out) {
    ado::Variant value;
    if (const ado::Status status = rows.get(column, value); status != ado::ok) {
        return status;
    }
    // The failure keeps its status but gets a message with the column and the text found. A number
    // such as 40000 ends here, because 16 bits reach only to 32767.
    if (const ado::Status status = value.to_int16(out); status != ado::ok) {
        return ado::raise(status, std::string("A junction or link of the plan has no 16-bit ") +
                                      column + " (\"" + value.text_or_empty() + "\").");
    }
    return ado::ok;
}

// Every fan junction of the project by scenario and number: true for a fan-out.
ado::Status read_fans(std::map<Node, bool>& fan_out_of) {
    ado::Recordset rows;
    ado::Status status = open_interim_rows(
        rows,
        "Select Scenario_Num, Num, Cardinality from Junctions_in_Scenario where Msp_ProjID = ?",
        {project_value()});
    while (status == ado::ok && !rows.Eof()) {
        Node node;
        ado::Variant cardinality;
        status = read_int16(rows, "Scenario_Num", node.first);
        if (status == ado::ok) {
            status = read_int16(rows, "Num", node.second);
        }
        if (status == ado::ok) {
            status = rows.get("Cardinality", cardinality);
        }
        if (status == ado::ok) {
            const std::string text = cardinality.text_or_empty();
            // A junction of any other cardinality is not entered in the map, so links that touch
            // it are not counted as fan-to-fan.
            if (text == fan_out || text == fan_in) {
                fan_out_of[node] = text == fan_out;
            }
            status = rows.MoveNext();
        }
    }
    return status == ado::ok ? rows.Close() : status;
}

// The links that lead from a fan-out junction straight into a fan-in junction.
ado::Status read_fan_to_fan_links(const std::map<Node, bool>& fan_out_of,
                                  std::vector<Scenario_Link>& out) {
    // A number that is not in the map, such as a task's, answers false for both questions. find is
    // used because a lookup with brackets would add an entry, which the const map does not allow.
    auto is_fan = [&](std::int16_t scenario, std::int16_t number, bool want_fan_out) {
        const auto found = fan_out_of.find({scenario, number});
        return found != fan_out_of.end() && found->second == want_fan_out;
    };
    ado::Recordset rows;
    ado::Status status = open_interim_rows(
        rows,
        "Select Scenario_Num, Num, Origin_Num, Destination_Num from Links_in_Scenario where "
        "Msp_ProjID = ?",
        {project_value()});
    while (status == ado::ok && !rows.Eof()) {
        Scenario_Link link;
        status = read_int16(rows, "Scenario_Num", link.scenario);
        if (status == ado::ok) {
            status = read_int16(rows, "Num", link.row.num);
        }
        if (status == ado::ok) {
            status = read_int16(rows, "Origin_Num", link.row.origin);
        }
        if (status == ado::ok) {
            status = read_int16(rows, "Destination_Num", link.row.destination);
        }
        if (status == ado::ok) {
            // Both ends are looked up in the link's own scenario, so a junction with the same
            // number in another scenario does not count.
            if (is_fan(link.scenario, link.row.origin, true) &&
                is_fan(link.scenario, link.row.destination, false)) {
                out.push_back(link);
            }
            status = rows.MoveNext();
        }
    }
    return status == ado::ok ? rows.Close() : status;
}

// fan-out -> fan-in becomes fan-out -> new fan-out -> new fan-in -> fan-in.
ado::Status route_apart(Use_Counter& counter, const Link_Row& link) {
    std::int16_t split = 0;
    std::int16_t join = 0;
    ado::Status status = add_junction(counter, fan_out, async_and, split);
    if (status == ado::ok) {
        status = add_junction(counter, fan_in, async_and, join);
    }
    if (status == ado::ok) {
        // link is the copy in memory, so link.destination still names the old fan-in after the row
        // has moved. With 20 to 30 and the new numbers 41 and 42, the rows become 20 to 41, 41 to
        // 42 and 42 to 30. The one direct step from fan-out to fan-in is then 41 to 42, a proper
        // pair.
        status = move_link_destination(link, split);
    }
    if (status == ado::ok) {
        status = add_link(counter, split, join);
    }
    if (status == ado::ok) {
        status = add_link(counter, join, link.destination);
    }
    return status;
}

ado::Status separate_all() {
    std::map<Node, bool> fan_out_of;
    std::vector<Scenario_Link> links;
    if (const ado::Status status = read_fans(fan_out_of); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = read_fan_to_fan_links(fan_out_of, links); status != ado::ok) {
        return status;
    }
    std::map<Node, int> fan_ins_after;
    std::map<Node, int> fan_outs_before;
    for (const Scenario_Link& link : links) {
        ++fan_ins_after[{link.scenario, link.row.origin}];
        ++fan_outs_before[{link.scenario, link.row.destination}];
    }
    // The pointers lead into links, which must not grow or be reordered until the rewriting below
    // is done.
    std::vector<const Scenario_Link*> crossed;
    for (const Scenario_Link& link : links) {
        // A count above 1 at either end is enough. With 20 to 30 and 20 to 31, junction 20 counts
        // 2, so both links are rerouted although 30 and 31 count 1 each. A lone 20 to 30 counts 1
        // at both ends and stays as it is.
        if (fan_ins_after[{link.scenario, link.row.origin}] > 1 ||
            fan_outs_before[{link.scenario, link.row.destination}] > 1) {
            crossed.push_back(&link);
        }
    }
    if (crossed.empty()) {
        return ado::ok; // every fan-to-fan link is a proper pair: the counter is not touched
    }
    Use_Counter counter;
    if (const ado::Status status = counter.read(); status != ado::ok) {
        return status;
    }
    Mpx_State& state = mpx_state();
    const std::int16_t scenario_before = state.current_scenario_num;
    ado::Status status = ado::ok;
    for (const Scenario_Link* link : crossed) {
        // route_apart takes no scenario; the current one is set here for the rows it writes, as
        // the crossed links may lie in different scenarios.
        state.current_scenario_num = link->scenario;
        if (status = route_apart(counter, link->row); status != ado::ok) {
            // Leaves the loop without returning, so the caller's scenario is put back after a
            // failure too. The counter is stored only when every link was rerouted.
            break;
        }
    }
    state.current_scenario_num = scenario_before;
    return status == ado::ok ? counter.store() : status;
}

} // namespace

ado::Status separate_crossed_fan_junctions() {
    Builder_Transaction transaction;
    return transaction.finish(separate_all());
}

} // namespace fw
