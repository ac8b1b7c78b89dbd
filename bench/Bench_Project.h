#pragma once

#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"

#include <memory>

// A new, empty IDEF3 project over its own working copy, as the program makes one; null when
// the record store or the project cannot be had.
inline std::unique_ptr<Qx3_Project> make_bench_project() {
    Qx_Status status = Qx_Status::no_error;
    std::unique_ptr<Qx3_Project> project = make_idef3_project(status);
    return succeeded(status) ? std::move(project) : nullptr;
}
