#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The process defaults of a project: the text of its hidden property "@Simulation Defaults".
// Written as six lines separated by LF (no LF after the last):
//   Process Defaults
//   Default Process Time: <time as typed>
//   Default Loc/Queue: <id>
//   Default Entity: <id>
//   Default Resource: <id>
//   End Process Defaults
// and read back by position, not by key: only lines ended by LF count, each is cut at its
// first CR, a line's value is what follows its first colon (leading blanks skipped), empty
// values are skipped, and the others are taken in order as time, location-or-queue, entity
// and resource.
struct Sim_Process_Defaults {
    static constexpr const char* default_process_time = "8.0";

    // Ids stay as the text held them; id_value() gives their number.
    std::string process_time = default_process_time;
    std::string loc_queue_id = "0";
    std::string entity_id = "0";
    std::string resource_id = "0";

    // The decimal number an id text starts with; 0 for an empty or non-numeric text.
    static std::uint32_t id_value(std::string_view id_text);
};

// Reads the defaults from a property text; an empty text gives the defaults ("8.0", ids "0"),
// while a value missing from a non-empty text is empty (no time, no object).
Sim_Process_Defaults read_process_defaults(std::string_view text);

// The property text of a process time and the three object ids (0 for none).
std::string write_process_defaults(std::string_view process_time, std::uint32_t loc_queue_id,
                                   std::uint32_t entity_id, std::uint32_t resource_id);
