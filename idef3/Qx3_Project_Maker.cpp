/*
 * Starts a record store and, only if that succeeds, hands its ownership to a new project.
 */
#include "idef3/Qx3_Project_Maker.h"

#include "idef3/Qx3_Project.h"
#include "model/Db_If_Bt_Win.h"

std::unique_ptr<Qx3_Project> make_idef3_project(Qx_Status& out_status) {
    Qx_Status code = Qx_Status::no_error;
    auto store = std::make_unique<Db_If_Bt_Win>(code);
    if (!succeeded(code)) {
        out_status = code;
        return nullptr;
    }
    // Set before construction, since the constructor takes it by reference.
    out_status = Qx_Status::no_error;
    return std::make_unique<Qx3_Project>(std::move(store), out_status);
}
