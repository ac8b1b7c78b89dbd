#include "dialogs/Reference_Numbers.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Edit_Scope.h"

void set_reference_number(Qx3_Project& project, Qx_Component& component, std::int32_t number) {
    Qx_Edit_Scope edit(project);
    if (component.is_a(Qx3_UOB::type_name)) {
        static_cast<Qx3_UOB&>(component).set_uob_number(number);
        static_cast<void>(project.raise_uob_counter(number));
    } else if (component.is_a(Qx3_Junction::type_name)) {
        static_cast<Qx3_Junction&>(component).set_number(number);
        static_cast<void>(project.raise_junction_counter(number));
    } else if (component.is_a(Qx3_Link::type_name)) {
        static_cast<Qx3_Link&>(component).set_number(number);
        static_cast<void>(project.raise_link_counter(number));
    } else {
        return;
    }
    edit.touch(component);
}
