#include "idef3/Qx3_Project_Maker.h"

#include "idef3/Qx3_Project.h"
#include "model/Db_If_Bt_Win.h"

std::unique_ptr<Qx3_Project> make_idef3_project(int& out_status) {
    int code = 0;
    auto store = std::make_unique<Db_If_Bt_Win>(code);
    if (code != 0) {
        out_status = code;
        return nullptr;
    }
    out_status = 0;
    return std::make_unique<Qx3_Project>(std::move(store), out_status);
}
