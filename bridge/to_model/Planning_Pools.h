#pragma once

#include "platform/ado/Ado_Err.h"

namespace fw {

class Section_Writer;

// The "Process Pool" from the project's planning tasks and the "Object Pool" from its
// resources, each element from the interim data the model left beside the planning tables
// when there is some, else from the planning data alone. A project without tasks (resources)
// gets no section at all. Each answers the failure that cut its section short, already shown.
[[nodiscard]] ado::Status write_process_pool();
[[nodiscard]] ado::Status write_object_pool();

// One hidden "@Simulation Information" property inside an object's property list: the
// object's quantity, and whether it is shared.
void write_simulation_property(Section_Writer& out, double quantity, bool shared);

} // namespace fw
