#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The five value slots of the project's simulation defaults text, by position: every line
// (split at LF, cut at its first CR) that holds a ':' fills the next slot with what follows
// its first ':' (leading blanks skipped; an empty value keeps its slot); lines without ':'
// fill none and a sixth value is ignored. Slot 0 is the process time, 1 to 3 the ids of the
// default location or queue, entity and resource objects.
using Qx3_Default_Slots = std::array<std::string, 5>;

Qx3_Default_Slots parse_process_default_slots(std::string_view text);

// The decimal number a slot starts with; 0 for an empty or non-numeric slot.
std::uint32_t process_default_id(const std::string& slot);

// "Process Defaults", the four labelled lines of slots 0 to 3 (label, ": ", value, LF), then
// "End Process Defaults" without LF. Slot 4 is not written.
std::string write_process_default_block(const Qx3_Default_Slots& slots);
