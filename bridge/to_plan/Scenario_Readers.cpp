#include "bridge/to_plan/Scenario_Readers.h"

namespace fw {

// The scenarios and OSTNs are not taken over into the interim tables yet: both lists are
// passed over.
ado::Status read_scenario_list(Pool_Reading&) {
    return ado::ok;
}

ado::Status read_ostn_list(Pool_Reading&) {
    return ado::ok;
}

} // namespace fw
