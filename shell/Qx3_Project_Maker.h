#pragma once

#include <memory>

class Qx_Project;

// A new, empty IDEF3 project on the project record store; null with out_status set when it
// cannot be made.
std::unique_ptr<Qx_Project> make_idef3_project(int& out_status);
