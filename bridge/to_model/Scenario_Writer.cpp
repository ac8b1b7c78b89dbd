#include "bridge/to_model/Scenario_Writer.h"

namespace fw {

// The scenario list is written without scenarios until the outline is translated.
ado::Status write_scenarios(std::int16_t, const std::string&, std::int16_t) {
    return ado::ok;
}

} // namespace fw
