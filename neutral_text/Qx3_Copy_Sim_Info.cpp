/*
 * Writes the objects used by one process occurrence, first as an object pool and then as the list
 * of their occurrences. It replaces the body of the full dump and borrows that class's list
 * writers.
 */
#include "neutral_text/Qx3_Copy_Sim_Info.h"

#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx_Dump_Text_Ids.h"

Qx3_Copy_Sim_Info::Qx3_Copy_Sim_Info(Qx3_Project& project, std::ostream& out, Qx_Job_Status& status,
                                     Qx3_Uob_Use& use)
    : Qx3_Dump_Qx3(project, out, status), use_(use) {}

Qx3_Copy_Sim_Info::~Qx3_Copy_Sim_Info() = default;

void Qx3_Copy_Sim_Info::write_body() {
    show_counts();
    // Held to the end of the method, so the elaboration stays loaded while its lists are made and
    // written.
    Qx_Ref<Qx3_Elab> elaboration = use_.elaboration();
    if (!elaboration) {
        return;
    }
    auto uses = elaboration->object_uses();
    if (!aborted()) {
        auto objects = std::make_unique<Qx_TList<Qx3_Object>>(true);
        for (const Qx3_Object_Use* use : list_entries(*uses)) {
            if (Qx_Ref<Qx3_Object> object = idef3_project().load_object(use->object_id())) {
                // Inserting at the front turns occurrences A, B, C into the pool order C, B, A;
                // objects that cannot be loaded are left out.
                objects->insert_at(std::move(object), 0);
            }
        }
        write_item_list(std::move(objects), "Object Pool", "Object", dump_text_id::object_pool);
    }
    // The list is given away only here, because the loop above still reads it.
    write_object_occurrences(std::move(uses), 0);
}
