/*
 * Connects the menu and toolbar commands for adding states and arcs to an OSTN window. States go
 * through the shared quick-add template, which State_Kind adapts to object states, while arcs are
 * made in a dialog. register_commands must run before the commands have an effect; the window's
 * constructor calls it.
 */
#include "views/ui/OSTN_Win_Add_Commands.h"

#include "views/ui/OSTN_Win.h"

#include "dialogs/Create_TArc_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Ref.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/ui/Diagram3_Help_Command.h"
#include "views/ui/Diagram3_Quick_Add.h"

#include <memory>

namespace {

constexpr unsigned kAddStateHelp = 1161;
constexpr unsigned kAddArcHelp = 1164;
constexpr const char* kStateName = "Object State Name";

// Supplies quick_add_use with the types, the pool and the creation steps for object states, so
// that the template itself needs to know nothing about them.
struct State_Kind {
    using Item = Qx3_State;
    using Diagram = Qx3_OSTN;
    static bool add_many(Diagram& ostn, TWindow* window) { return add_object_states(ostn, window); }
    static Qx_Pool& pool(Qx3_Project& project) { return project.state_pool(); }
    static Qx_Ref<Item> create(Qx3_Project& project) { return project.create_state(nullptr); }
    static void default_name(Item& state) { set_default_state_name(state); }
    static Qx_Ref<Qx3_State_Use> create_use(Qx3_Project& project, Item& state, Diagram& ostn) {
        return project.create_state_use(state, ostn, true);
    }
    static constexpr const char* name_prompt = kStateName;
};

} // namespace

void OSTN_Win_Add_Commands::register_commands() {
    // The menu and toolbar ids share one handler and one help topic. The handlers capture this,
    // which works because the object is a member of the window.
    for (const unsigned id : {ostn_cmd::add_state, ostn_cmd::add_state_button}) {
        on_help_command(window_, id, kAddStateHelp, [this] { add_object_state(); });
    }
    for (const unsigned id : {ostn_cmd::add_arc, ostn_cmd::add_arc_button}) {
        on_help_command(window_, id, kAddArcHelp, [this] { add_transition_arc(); });
    }
}

void OSTN_Win_Add_Commands::add_object_state() {
    // Unlike a process use, a new state use is always the selection afterwards.
    quick_add_use<State_Kind>(window_, window_.ostn(),
                              [this](Qx3_State_Use& use) { window_.select_only(use.id()); });
}

void OSTN_Win_Add_Commands::add_transition_arc() {
    Qx3_OSTN* ostn = window_.ostn();
    // The window has no network once it has let go of its diagrams, and the dialog needs one to
    // refer to.
    if (ostn == nullptr) {
        return;
    }
    if (run_and_delete_dialog(std::make_unique<Create_TArc_Dialog>(*ostn, &window_)) == IDOK) {
        window_.request_relayout();
    }
}
