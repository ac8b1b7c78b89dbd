// Compiled, never linked, by Discarded_Results_check.cmake: case 0 uses every result and must
// compile; each other case drops one and must be rejected under the project's warning flags.
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Component.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"
#include "model/Qx_User_Choice.h"

Qx_Status save_something();
Qx_Ref<Qx_Component> load_something();

void use_results(Qx3_Project& project) {
#if KX_CASE == 0
    (void)save_something();
    (void)load_something();
    const Qx_Ref<Qx_Component> held = load_something();
    const Qx_Ref<Qx3_UOB> made = project.create_uob("made");
    if (succeeded(save_something()) && held) {
        (void)user_choice_of(1);
    }
#elif KX_CASE == 1
    save_something();
#elif KX_CASE == 2
    status_of_record_manager(0);
#elif KX_CASE == 3
    load_something();
#elif KX_CASE == 4
    Qx_Ref<Qx_Component>::adopt(nullptr);
#elif KX_CASE == 5
    user_choice_of(1);
#elif KX_CASE == 6
    project.load_uob(1);
#elif KX_CASE == 7
    project.create_note("forgotten");
#endif
}
