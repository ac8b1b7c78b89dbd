#pragma once

#include "visio/Qx3_Vs_Diagram.h"

#include <initializer_list>
#include <string>
#include <vector>

// Drawings for the import road, made by the program's own generator from hand-made drawing
// data with the project's stencil.

// A page of process uses with the given texts, each linked to the next.
Qx3_Vs_Diagram flow_page(const char* name, std::initializer_list<const char*> uses);
// A page of two state uses joined by an arc.
Qx3_Vs_Diagram state_page(const char* name);
// A page holding both process uses and state uses.
Qx3_Vs_Diagram mixed_page(const char* name);

// Generates the pages into one drawing at path; false when the file was not written.
bool write_drawing(const std::string& path, std::vector<Qx3_Vs_Diagram> pages);
