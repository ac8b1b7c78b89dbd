#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>

// Whether the scenario being filled already leads an occurrence into a node through a chain of
// junctions, and the clean-up of junctions no link touches.
namespace fw {

// 1 when, going back from the node along first entering links through junctions whose type
// holds "AND" (the OR walk: "OR"), the walk reaches a junction whose first entering link comes
// from an occurrence and into which the origin leads directly; else 0. A junction met a second
// time (a ring of junctions) answers 0.
[[nodiscard]] ado::Status feeds_through_and_junctions(std::int16_t origin, std::int16_t node,
                                                      std::int16_t& answer);
[[nodiscard]] ado::Status feeds_through_or_junctions(std::int16_t origin, std::int16_t node,
                                                     std::int16_t& answer);

// In overwrite mode deletes every junction of the project (any scenario) that no link of the
// project leaves or enters; a merge keeps them all.
[[nodiscard]] ado::Status delete_unlinked_junctions();

} // namespace fw
