#pragma once

#include "platform/ado/Ado_Err.h"

// The plan's resource assignments (ProjectResReqts) come back as object occurrences of the
// model (Object_in_Activity_in_Scenario): an occurrence the plan still assigns is refreshed, a
// new assignment adds one, and when overwriting, an occurrence the model sent and the plan no
// longer assigns goes unless its process occurrence is decomposed.
namespace fw {

// resolve_requirement_ids, then reconcile_object_occurrences.
[[nodiscard]] ado::Status translate_resource_requirements();

// Gives each assignment the use number of its task's occurrence (ActIdInTlm), the resource's
// name (ResName) and its model object (ResIdInTlm); a lookup that finds nothing leaves its
// column as it was.
[[nodiscard]] ado::Status resolve_requirement_ids();

// Clears every Brought_from_Project mark of the project, brings back or adds the occurrence of
// every resolved assignment, then prunes as above.
[[nodiscard]] ado::Status reconcile_object_occurrences();

} // namespace fw
