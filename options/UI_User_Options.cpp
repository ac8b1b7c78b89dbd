#include "options/UI_User_Options.h"

#include "model/Qx_Status.h"

int UI_User_Options::write_parts(Db_If_OLE&, int) const {
    return qx_status::no_error;
}

int UI_User_Options::read_parts(Db_If_OLE&, int) {
    return qx_status::no_error;
}
