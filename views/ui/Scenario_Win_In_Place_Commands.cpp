/*
 * Shows a chosen decomposition within the parent diagram, or stops showing it. Showing stores the
 * chosen flow's id and the plug mode on the selected process use; hiding starts from an element
 * inside the decomposition and clears the id on the use above it. Neither draws anything: the
 * state lies on the use, and the relayout asked for at the end brings it to the screen. Showing
 * apart can also end presentation mode.
 */
#include "views/ui/Scenario_Win_In_Place_Commands.h"

#include "views/ui/Scenario_Win.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Router.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Main_Window.h"
#include "shell/UI_Toolbar.h"

namespace {

constexpr const char* kInPlaceConflict = "This diagram has one or more decomps shown in place.\n"
                                         "Unable to display the diagram in presentation mode.";

} // namespace

void Scenario_Win_In_Place_Commands::register_commands() {
    window_.on_command(diagram_cmd::show_decomp_in_place,
                       [this] { show_decomposition_in_place(Qx3_Plug_Mode::apart); });
    window_.on_command(diagram_cmd::expand_decomp,
                       [this] { show_decomposition_in_place(Qx3_Plug_Mode::plugged); });
    window_.on_command(diagram_cmd::hide_decomp, [this] { hide_decomposition(); });
}

void Scenario_Win_In_Place_Commands::show_decomposition_in_place(Qx3_Plug_Mode mode) {
    Qx3_Project& project = window_.project();
    // A selection that is not a single process use loads as null, and the command does nothing.
    Qx_Ref<Qx3_Uob_Use> use = project.load_uob_use(window_.selection().single_id());
    if (!use) {
        return;
    }
    Qx_List list(true);
    append_uob_use_decompositions(list, *use, false);
    Qx_Ref<Qx3_Diagram> chosen = choose_decomposition(&window_, list);
    if (!chosen) {
        return;
    }
    {
        // The edit is closed before the routing below, which depends on the new decomposition and
        // mode.
        Qx_Edit_Scope edit(project);
        use->set_chosen_decomposition(chosen->id());
        use->set_plug_decomposition(mode);
        edit.touch(use.get());
    }
    UI3_Diagram_Options& options = window_.diagram_options();
    const Qx3_Router* router = window_.router();
    // Only this combination can conflict: shown apart, in presentation mode, with marked elements
    // replaced. A plugged decomposition skips the check.
    if (mode == Qx3_Plug_Mode::apart && options.presentation_mode &&
        options.replace_marked_with_decomps && router != nullptr) {
        // The layout read through the router is stale until the elements are routed again, so this
        // must precede the scan.
        window_.route_elements();
        bool in_place = false;
        for (W_TNode<Qx3_Routed_Elmt>* node = router->layout_elements().head();
             node != nullptr && !in_place; node = node->next) {
            // An element with no component behind it reveals a decomposition in place.
            in_place = node->item->component() == nullptr;
        }
        if (in_place) {
            ui_driver().message_box(&window_, kInPlaceConflict, "Info", MB_OK);
            // The option and its button are changed together, or the tool bar would show a mode
            // that is no longer on.
            options.presentation_mode = false;
            if (UI_Toolbar* bar = window_.main_window().button_bar()) {
                bar->set_button_state(diagram_cmd::presentation_mode, false);
            }
        }
    }
    window_.request_relayout();
}

void Scenario_Win_In_Place_Commands::hide_decomposition() {
    Qx3_Project& project = window_.project();
    Qx_Ref<Qx3_Linkable> element = project.load_linkable(window_.selection().single_id());
    if (!element) {
        return;
    }
    // The flow comes from the element, not from the window, since elements shown in place lie in a
    // lower flow. At a root flow there is no parent use and nothing happens.
    Qx_Ref<Qx3_Process_Flow> flow =
        ref_cast_if<Qx3_Process_Flow>(project.load_diagram(element->diagram_id()));
    Qx_Ref<Qx3_Uob_Use> parent = flow ? flow->parent_uob_use() : nullptr;
    if (!parent) {
        return;
    }
    // Clearing the id to 0 is enough to hide the decomposition; the flow itself is not deleted.
    parent->set_chosen_decomposition(0);
    window_.request_relayout();
}
