// The swim-lane editors of the scenario window (horizontal 390, vertical 394) and the lane
// commands of its pop-ups.
#include "views/ui/Scenario_Win.h"

#include "idef3/Qx3_Process_Flow.h"
#include "options/UI3_Diagram_Options.h"
#include "options/ui/Edit_Swim_Lane_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>

namespace {

constexpr unsigned kHorizontalLanes = 390;
constexpr unsigned kVerticalLanes = 394;
constexpr unsigned kHorizontalLanesHelp = 1149;
constexpr unsigned kVerticalLanesHelp = 1151;

} // namespace

void Scenario_Win::register_lane_commands() {
    lane_commands().register_commands();
    // The editor opens only when help_check answers false; a true answer ends the command there.
    // The flag passed on picks the orientation: false for 390, true for 394.
    on_command(kHorizontalLanes, [this] {
        if (!help_check(kHorizontalLanesHelp)) {
            edit_swim_lanes(false);
        }
    });
    on_command(kVerticalLanes, [this] {
        if (!help_check(kVerticalLanesHelp)) {
            edit_swim_lanes(true);
        }
    });
    // One enabler serves both ids, and it needs both options: presentation mode with the lanes
    // hidden leaves the editors disabled.
    for (const unsigned id : {kHorizontalLanes, kVerticalLanes}) {
        on_enable(id, [this](TCommandEnabler& e) {
            const UI3_Diagram_Options& options = diagram_options();
            e.Enable(options.presentation_mode && options.swim_lanes);
        });
    }
}

void Scenario_Win::edit_swim_lanes(bool vertical) {
    auto* flow = this->flow();
    if (flow == nullptr) {
        return;
    }
    // IDOK asks for a new layout, while any other result only repaints the window as it is laid
    // out now. The title is refreshed in either case.
    if (run_and_delete_dialog(std::make_unique<Edit_Swim_Lane_Dialog>(this, *flow, vertical)) ==
        IDOK) {
        request_relayout();
    } else {
        invalidate(true);
    }
    refresh_title();
}
