#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// A junction of one scenario's working list. The id is "J" and the entry's position (1-based).
struct Junction_Entry {
    std::int32_t number = 0;
    std::string id_text;
    // "Fan Out" or "Fan In".
    std::string cardinality;
    // "Async. AND" or "Sync. And", written as they stand.
    std::string junction_type;
};

// A link of one scenario's working list; its ends are TASK_UIDs or junction numbers.
struct Link_Entry {
    std::int32_t number = 0;
    std::int32_t origin = 0;
    std::int32_t destination = 0;
    // "no fix" for a live link, "Delete" for one a junction path replaced: it stays listed (and
    // keeps its number) but is never written.
    std::string state;
};

inline constexpr const char* fan_in = "Fan In";
inline constexpr const char* fan_out = "Fan Out";
inline constexpr const char* async_and = "Async. AND";
inline constexpr const char* sync_and = "Sync. And";
inline constexpr const char* live_link = "no fix";
inline constexpr const char* deleted_link = "Delete";

// The junctions and links one scenario collects; entries are only appended, never removed.
struct Working_Lists {
    std::vector<Junction_Entry> junctions;
    std::vector<Link_Entry> links;
    // LINK_UIDs of the finish-to-start planning links a junction or a link already stands for.
    std::vector<std::int32_t> consumed_links;
    // TASK_UIDs of the scenario's process occurrences, in writing order.
    std::vector<std::int32_t> scenario_tasks;

    bool is_scenario_task(std::int32_t task) const;
    // Appends a junction with the next element number and answers that number. Once the numbers
    // have run out (Conversion_State::number_failure) nothing is appended and the answer is 0.
    std::int32_t add_junction(const char* cardinality, const char* junction_type);
    // Appends a live link with the next element number (nothing once the numbers ran out).
    void add_link(std::int32_t origin, std::int32_t destination);
    // Appends the live link unless a link with these ends is listed, whatever its state.
    void add_link_unless_listed(std::int32_t origin, std::int32_t destination);
};

// Whether a link with exactly these ends is listed, whatever its state.
bool is_link_listed(const std::vector<Link_Entry>& links, std::int32_t origin,
                    std::int32_t destination);
// The first junction of this number on the given side becomes "Sync. And"; false when there is
// none (nothing changes).
bool make_fan_out_sync_and(std::vector<Junction_Entry>& junctions, std::int32_t number);
bool make_fan_in_sync_and(std::vector<Junction_Entry>& junctions, std::int32_t number);

} // namespace fw
