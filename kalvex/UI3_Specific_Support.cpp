#include "kalvex/UI3_Specific_Support.h"

#include "kalvex/Qx3_Interface.h"
#include "model/Qx_List.h"
#include "platform/ui/Win_Defs.h"

#include <new>

int UI3_Specific_Support::edit_component(Qx_Component& /*component*/, TWindow* /*parent*/) {
    return IDCANCEL;
}

int UI3_Specific_Support::edit_description(Qx_Component& /*element*/, TWindow* /*parent*/) {
    return IDCANCEL;
}

int UI3_Specific_Support::edit_notes(Qx_Component& /*element*/, TWindow* /*parent*/) {
    return IDCANCEL;
}

int UI3_Specific_Support::edit_sources(Qx_Component& /*element*/, TWindow* /*parent*/) {
    return IDCANCEL;
}

int UI3_Specific_Support::print_pool_list(Qx_Project& /*project*/, TWindow* /*parent*/,
                                          Qx_TList<Qx_Pool_Item>& /*items*/) {
    return 0;
}

int UI3_Specific_Support::move_pool_items(Qx_TList<Qx_Pool_Item>& items, Qx_Project& /*project*/,
                                          TWindow* /*parent*/) {
    return items.count() == 0 ? IDOK : IDCANCEL;
}

std::unique_ptr<Qx_Interface> UI3_Specific_Support::make_application() {
    return std::unique_ptr<Qx_Interface>(new (std::nothrow) Qx3_Interface());
}
