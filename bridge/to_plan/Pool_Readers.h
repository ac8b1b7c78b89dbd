#pragma once

#include "platform/ado/Ado_Err.h"

#include <string>
#include <string_view>

namespace fw {

class Neutral_Text_Reading;

// The block readers of the neutral text, in the order the text holds the blocks. Each starts
// at the line its predecessor left and answers the failure that stops the reading (already
// located in the file), or end_program after a refused name (already shown).
struct Pool_Reading {
    Neutral_Text_Reading& text;
    // Handed from the property pool reader to the reader of the remaining pools.
    std::string property_pool_text;
};

[[nodiscard]] ado::Status read_project_summary(Pool_Reading& reading);
[[nodiscard]] ado::Status read_process_pool(Pool_Reading& reading);
[[nodiscard]] ado::Status read_object_pool(Pool_Reading& reading);
[[nodiscard]] ado::Status read_state_pool(Pool_Reading& reading);
[[nodiscard]] ado::Status read_fact_pool(Pool_Reading& reading);
[[nodiscard]] ado::Status read_property_pool(Pool_Reading& reading);
[[nodiscard]] ado::Status read_misc_pools(Pool_Reading& reading);

// The planning tool takes no double quote in a process name, no comma or double quote in an
// object name: the refusal is shown and answered as end_program.
[[nodiscard]] ado::Status check_uob_name(std::string_view name);
[[nodiscard]] ado::Status check_object_name(std::string_view name);
void restore_mouse_pointer();

} // namespace fw
