#pragma once

#include <cstdint>

class Qx_Component;
class Qx3_Project;

// Gives a process, a junction or a process-flow link a new reference number: the number is
// set, the component marked modified so the project stores it, and the counter of its kind
// raised to the number when lower. Other components are left alone.
void set_reference_number(Qx3_Project& project, Qx_Component& component, std::int32_t number);
