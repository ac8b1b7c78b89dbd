#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>
#include <string>

namespace fw {

// Writes the scenario made of the tasks of `level` below the parent task (0 and "0" at the
// top) into conversion_state().output_file, then, depth first, the scenarios of the levels
// below. A failure ends its own scenario and is shown at once; the levels above go on. Answers
// the first failure met here or below.
[[nodiscard]] ado::Status write_scenarios(std::int32_t parent_task,
                                          const std::string& parent_outline, std::int32_t level);

// The LIKE pattern of the outline numbers below `outline`: the number, a point and anything,
// with '%', '_' and '\' of the number escaped by '\'.
std::string outline_like_pattern(const std::string& outline);

} // namespace fw
