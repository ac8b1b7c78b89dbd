#pragma once

#include "idef3/Qx3_Project.h"
#include "model/Db_If_Bt_Win.h"

#include <memory>

// A new, empty IDEF3 project over its own working copy, as the program makes one; null when
// the record store or the project cannot be had.
inline std::unique_ptr<Qx3_Project> make_bench_project() {
    int code = -1;
    auto store = std::make_unique<Db_If_Bt_Win>(code);
    if (code != 0) {
        return nullptr;
    }
    int status = -1;
    auto project = std::make_unique<Qx3_Project>(std::move(store), status);
    return status == 0 ? std::move(project) : nullptr;
}
