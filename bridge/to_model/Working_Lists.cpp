/*
 * Collects the junctions and links of one scenario and numbers them as they are added. Both kinds
 * draw on the one counter in the conversion state, so no junction shares a number with a link.
 * Once that counter is spent, the first failure text stays in the state and later additions leave
 * the lists as they are.
 */
#include "bridge/to_model/Working_Lists.h"

#include "bridge/to_model/Conversion_State.h"

#include <algorithm>
#include <limits>

namespace fw {
namespace {

// The next element number, or 0 once the numbers have run out: the conversion state then holds
// the failure, naming the task row whose TASK_UID set the start.
std::int32_t next_element() {
    Conversion_State& state = conversion_state();
    if (!state.number_failure.empty()) {
        return 0;
    }
    // The limit is tested before the increment, as signed overflow is undefined. 2147483647 itself
    // is still given out; the call after it records the failure.
    if (state.next_element_number == std::numeric_limits<std::int32_t>::max()) {
        const std::string largest = std::to_string(state.next_element_number);
        state.number_failure =
            state.element_number_task != 0
                ? "MSP_TASKS row with TASK_UID " + std::to_string(state.element_number_task) +
                      ": the junction and link numbers above it would pass " + largest + "."
                : "The junction and link numbers would pass " + largest + ".";
        return 0;
    }
    return ++state.next_element_number;
}

bool make_sync_and(std::vector<Junction_Entry>& junctions, std::int32_t number,
                   const char* cardinality) {
    for (Junction_Entry& entry : junctions) {
        // Number and side must both match, so a junction with this number on the other side stays
        // as it is.
        if (entry.number == number && entry.cardinality == cardinality) {
            entry.junction_type = sync_and;
            return true;
        }
    }
    return false;
}

} // namespace

bool Working_Lists::is_scenario_task(std::int32_t task) const {
    return std::find(scenario_tasks.begin(), scenario_tasks.end(), task) != scenario_tasks.end();
}

std::int32_t Working_Lists::add_junction(const char* cardinality, const char* junction_type) {
    Junction_Entry entry;
    entry.number = next_element();
    if (entry.number == 0) {
        return 0;
    }
    // The size is read before the append, so the first entry becomes "J1". Position and number are
    // independent: the third junction is "J3" even when its number is 108.
    entry.id_text = "J" + std::to_string(junctions.size() + 1);
    entry.cardinality = cardinality;
    entry.junction_type = junction_type;
    junctions.push_back(std::move(entry));
    return junctions.back().number;
}

void Working_Lists::add_link(std::int32_t origin, std::int32_t destination) {
    if (const std::int32_t number = next_element(); number != 0) {
        links.push_back({number, origin, destination, live_link});
    }
}

void Working_Lists::add_link_unless_listed(std::int32_t origin, std::int32_t destination) {
    if (!is_link_listed(links, origin, destination)) {
        add_link(origin, destination);
    }
}

bool is_link_listed(const std::vector<Link_Entry>& links, std::int32_t origin,
                    std::int32_t destination) {
    return std::any_of(links.begin(), links.end(), [&](const Link_Entry& entry) {
        // Direction counts: a listed link 5 to 7 does not stand for 7 to 5.
        return entry.origin == origin && entry.destination == destination;
    });
}

bool make_fan_out_sync_and(std::vector<Junction_Entry>& junctions, std::int32_t number) {
    return make_sync_and(junctions, number, fan_out);
}

bool make_fan_in_sync_and(std::vector<Junction_Entry>& junctions, std::int32_t number) {
    return make_sync_and(junctions, number, fan_in);
}

} // namespace fw
