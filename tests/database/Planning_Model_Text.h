#pragma once

#include <string>

class Qx3_Project;

// Test oracles for imports of planning databases, written from the model's own accessors:
// what a project holds, told by names and ends, with nothing a counter numbered.

// Every process flow by name (and the use it decomposes), its process uses, junctions (fan,
// type and neighbours), referents (type and target) and links (ends), each kind sorted.
std::string planning_model_text(Qx3_Project& project);

// The "@Simulation Information" texts of the object uses in the elaborations of the process
// uses, per flow, process and object, sorted; line breaks shown as "\r\n".
std::string planning_simulation_text(Qx3_Project& project);
