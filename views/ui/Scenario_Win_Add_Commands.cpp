/*
 * Carries out Add Process and Add Junction for the scenario window. Adding a process goes through
 * the shared quick_add_use template, which takes its process-specific steps from a traits struct
 * and gets a callback that decides what stays selected afterwards. Adding a junction either makes
 * one at once with a preset fan or repeats a dialog until it is closed without OK. Both junction
 * paths meet in one creation function, whose result tells the dialog loop whether a relayout is
 * needed.
 */
#include "views/ui/Scenario_Win_Add_Commands.h"

#include "views/ui/Scenario_Win.h"

#include "dialogs/Create_Junct_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/ui/Diagram3_Help_Command.h"
#include "views/ui/Diagram3_Quick_Add.h"

#include <memory>

namespace {

constexpr unsigned kAddProcessHelp = 1160;
constexpr unsigned kAddJunctionHelp = 1162;
constexpr const char* kProcessName = "Process Name";
constexpr const char* kJunctionCreated = "The junction was successfully created.";

// Supplies the process-specific types and steps to quick_add_use, so the template itself needs no
// knowledge of processes.
struct Process_Kind {
    using Item = Qx3_UOB;
    using Diagram = Qx3_Process_Flow;
    static bool add_many(Diagram& flow, TWindow* window) { return add_processes(flow, window); }
    static Qx_Pool& pool(Qx3_Project& project) { return project.uob_pool(); }
    static Qx_Ref<Item> create(Qx3_Project& project) { return project.create_uob(nullptr); }
    static void default_name(Item& process) { set_default_process_name(process); }
    static Qx_Ref<Qx3_Uob_Use> create_use(Qx3_Project& project, Item& process, Diagram& flow) {
        return project.create_uob_use(process, flow, true);
    }
    static constexpr const char* name_prompt = kProcessName;
};

} // namespace

void Scenario_Win_Add_Commands::register_commands() {
    for (const unsigned id : {scenario_cmd::add_process, scenario_cmd::add_process_button}) {
        on_help_command(window_, id, kAddProcessHelp, [this] { add_process(); });
    }
    // Add Junction checks the help mode itself: only the menu's command has a topic.
    for (const unsigned id :
         {scenario_cmd::add_junction, scenario_cmd::add_fan_in, scenario_cmd::add_fan_out}) {
        // The id is captured by value because add_junction needs it later to choose the fan and to
        // tell the menu from the toolbar.
        window_.on_command(id, [this, id] { add_junction(id); });
    }
}

void Scenario_Win_Add_Commands::add_process() {
    quick_add_use<Process_Kind>(window_, window_.flow(),
                                [this](Qx3_Uob_Use& use) { select_new_process_use(use); });
}

// A fan-out junction stays selected, so that each further process becomes another branch.
void Scenario_Win_Add_Commands::select_new_process_use(Qx3_Uob_Use& use) {
    Qx_Ref<Qx3_Linkable> selected =
        window_.project().load_linkable(window_.selection().single_id());
    const auto* junction = element_as<Qx3_Junction>(selected.get());
    // The selection is kept only when it is exactly one fan-out junction. With a fan-in junction,
    // a process use, nothing, or two elements selected, the new use becomes the selection.
    if (junction == nullptr || junction->fan() != Qx3_Junction::fan_out ||
        window_.selection().count() != 1) {
        window_.select_only(use.id());
    }
}

// Returns true once the junction exists. The flow is dereferenced without a test, so callers must
// have ruled out null, as add_junction does.
bool Scenario_Win_Add_Commands::make_junction(const Junction_Choice& choice) {
    Qx3_Project& project = window_.project();
    Qx_Ref<Qx3_Junction> junction =
        project.create_junction(*window_.flow(), choice.fan, choice.type);
    if (!junction) {
        show_error_code(status_code(project.status()));
        return false;
    }
    if (window_.quick_detailing_applies()) {
        // Linking has to come before select_only: the link starts from the current selection,
        // which must still be the old one and not the junction itself.
        window_.linking().link_selected_to_new(*junction);
        window_.select_only(junction->id());
    } else {
        ui_driver().message_box(&window_, kJunctionCreated, "Info", MB_ICONINFORMATION);
    }
    return true;
}

void Scenario_Win_Add_Commands::add_junction(unsigned command) {
    if (window_.flow() == nullptr) {
        return;
    }
    Junction_Choice choice;
    // Starting values for the dialog, or final ones for the toolbar: add_fan_out gives a fan-out,
    // while add_fan_in and add_junction both start as fan-in.
    choice.type = Qx3_Junction_Type::async_and;
    choice.fan =
        command == scenario_cmd::add_fan_out ? Qx3_Junction::fan_out : Qx3_Junction::fan_in;
    if (command == scenario_cmd::add_junction) {
        if (window_.help_check(kAddJunctionHelp)) {
            return;
        }
    } else if (window_.quick_detailing_applies()) {
        make_junction(choice);
        window_.request_relayout();
        return;
    }
    int made = 0;
    // Each round runs a new dialog over the same choice object. A junction that fails does not end
    // the loop: OK, OK with a failure, then Cancel leaves made at 1 and asks for one relayout.
    while (run_and_delete_dialog(std::make_unique<Create_Junct_Dialog>(choice, &window_)) == IDOK) {
        made += make_junction(choice) ? 1 : 0;
    }
    if (made > 0) {
        window_.request_relayout();
    }
}
