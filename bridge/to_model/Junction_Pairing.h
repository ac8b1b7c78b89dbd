#pragma once

#include "platform/ado/Ado_Err.h"

namespace fw {

// The modelling tool pairs fan junctions: a fan-out junction may lead straight into one fan-in
// junction at most, and a fan-in junction may be entered straight from one fan-out junction
// at most. Plans whose tasks share several predecessors give fan-out junctions that lead
// into several fan-in junctions, links the tool would refuse. Each such link is routed
// instead through a new "Async. AND" fan-out junction and a new "Async. AND" fan-in junction
// of one branch each, so every finish-to-start path stays a path of links and the model reads
// back whole. Runs over every scenario of the project, after the pass-through junctions are
// gone (it makes junctions of exactly one link in and one out on purpose).
[[nodiscard]] ado::Status separate_crossed_fan_junctions();

} // namespace fw
