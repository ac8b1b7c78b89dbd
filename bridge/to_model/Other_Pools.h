#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Connection.h"

namespace fw {

// The State, Fact, Property, Constraint, Note, Source and Unknown pools that the model kept in
// the interim tables Misc and Fact_Pool; all seven empty when the database has no table named
// exactly "Misc". Answers the failure that cut the section short, already shown.
[[nodiscard]] ado::Status write_other_pools(const ado::Connection_Ref& connection);

// The "Fact Pool" block from Fact_Pool's rows of conversion_state().project_id. Shows nothing
// itself: its failure (a missing table among them) goes to the caller.
[[nodiscard]] ado::Status write_fact_pool(const ado::Connection_Ref& connection);

} // namespace fw
