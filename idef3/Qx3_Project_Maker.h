#pragma once

#include "model/Qx_Status.h"

#include <memory>

class Qx3_Project;

// A new, empty IDEF3 project over its own working copy on the project record store. Null with
// out_status set when the record store cannot be started; otherwise the project, with
// out_status its own (other than no_error: it cannot be used).
std::unique_ptr<Qx3_Project> make_idef3_project(Qx_Status& out_status);
