#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>
#include <string>

namespace fw {

// Writes the scenarios of one outline level below the parent task (0 and "0" at the top), then
// those of the levels below, into conversion_state().output_file. Answers the failure that
// ended the writing.
[[nodiscard]] ado::Status write_scenarios(std::int16_t parent_task,
                                          const std::string& parent_outline, std::int16_t level);

} // namespace fw
