#pragma once

#include <string>
#include <string_view>

class Qx_Project;

// The simulation defaults of new processes, kept whole as the text of the project's hidden
// property "@Simulation Defaults" (its lines are composed and parsed by the process-defaults
// record of the options, not here).

// Replaces the text, making the property use and its value glossary when missing.
void set_simulation_defaults(Qx_Project& project, std::string_view text);
// The text; empty when the project has no such use or value, in which case nothing is made.
std::string simulation_defaults(Qx_Project& project);
