/*
 * Ties the swim-lane commands of a scenario window to a dialog that edits the lanes of one
 * orientation and to a toggle of the option that shows them. Both act on the window's own flow and
 * options object, so the enablers see a toggle at once. A layout request follows when the lanes or
 * their display may have changed.
 */
#include "views/ui/Scenario_Win_Lane_Commands.h"

#include "views/ui/Scenario_Win.h"

#include "idef3/Qx3_Process_Flow.h"
#include "options/UI3_Diagram_Options.h"
#include "options/ui/Edit_Swim_Lane_Dialog.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Toolbar.h"

#include <cstdint>
#include <memory>

namespace {

constexpr unsigned kHorizontalLanes = 390;
constexpr unsigned kVerticalLanes = 394;
constexpr unsigned kHorizontalLanesHelp = 1149;
constexpr unsigned kVerticalLanesHelp = 1151;

} // namespace

void Scenario_Win_Lane_Commands::register_commands() {
    window_.lane_commands().register_commands();
    window_.on_command(kHorizontalLanes, [this] {
        if (!window_.help_check(kHorizontalLanesHelp)) {
            edit_swim_lanes(false);
        }
    });
    window_.on_command(kVerticalLanes, [this] {
        if (!window_.help_check(kVerticalLanesHelp)) {
            edit_swim_lanes(true);
        }
    });
    // With presentation mode on but the lanes hidden, both editors are disabled, while the toggle
    // below stays enabled so that the lanes can be shown first.
    for (const unsigned id : {kHorizontalLanes, kVerticalLanes}) {
        window_.on_enable(id, [this](TCommandEnabler& e) {
            const UI3_Diagram_Options& options = window_.diagram_options();
            e.Enable(options.presentation_mode && options.swim_lanes);
        });
    }
    window_.on_command(scenario_cmd::swim_lanes, [this] { toggle_swim_lanes(); });
    window_.on_enable(scenario_cmd::swim_lanes, [this](TCommandEnabler& e) {
        e.Enable(window_.diagram_options().presentation_mode);
    });
}

void Scenario_Win_Lane_Commands::edit_swim_lanes(bool vertical) {
    auto* flow = window_.flow();
    if (flow == nullptr) {
        return;
    }
    // Any end other than IDOK only repaints, as there are no new lanes to lay out.
    if (run_and_delete_dialog(std::make_unique<Edit_Swim_Lane_Dialog>(&window_, *flow, vertical)) ==
        IDOK) {
        window_.request_relayout();
    } else {
        window_.invalidate(true);
    }
    window_.refresh_title();
}

void Scenario_Win_Lane_Commands::toggle_swim_lanes() {
    UI3_Diagram_Options& options = window_.diagram_options();
    options.swim_lanes = !options.swim_lanes;
    // The window may have no button bar; the option has flipped by then and the layout request
    // below still goes out.
    if (UI_Toolbar* bar = window_.main_window().button_bar()) {
        bar->set_button_state(static_cast<std::int32_t>(scenario_cmd::swim_lanes),
                              options.swim_lanes);
    }
    window_.request_relayout();
}
