/*
 * Turns a refused second link at a process use into a junction. The existing link is deleted, a
 * junction is created, and three new links join the old neighbour, the junction and the two uses.
 * The links are made in numbered steps, and a refusal at one of them takes the junction away and
 * puts the old link back with its type.
 */
#include "views/ui/Scenario_Win_Junction_Insertion.h"

#include "views/ui/Scenario_Win.h"

#include "dialogs/Edit_Junct_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "shell/Qx_Ui_Helpers.h"

#include <optional>

namespace {

constexpr int kCycleCode = 6;
// The link that puts the old one back.
constexpr int kRestoreStep = 4;

} // namespace

int Scenario_Win_Junction_Insertion::make_link(int step, Qx3_Linkable& from, Qx3_Linkable& to) {
    // A step set in refused_step_ is answered once with refused_code_ and then forgotten. Real
    // steps count from 1, so 0 matches none, and the restoring step is exempt so that the old link
    // can still return.
    if (step != kRestoreStep && step == refused_step_) {
        refused_step_ = 0;
        return refused_code_;
    }
    Qx_Ref<Qx3_Diagram> in = window_.project().load_diagram(from.diagram_id());
    // The result is 0 for a link made, otherwise the refusal's code. A diagram that cannot be
    // loaded is answered with the cycle code.
    return in ? from.link_to(to, *in) : kCycleCode;
}

void Scenario_Win_Junction_Insertion::insert_junction(Qx3_Linkable& origin, Qx3_Linkable& target,
                                                      bool fan_out) {
    // The cycle test and the prompt come before any change, so leaving at either point needs no
    // undoing.
    if (origin.link_would_close_cycle(target)) {
        show_link_error(kCycleCode, &window_);
        return;
    }
    const std::optional<Qx3_Junction_Type> type = prompt_junction_type(&window_);
    if (!type) {
        return;
    }
    Qx3_Project& project = window_.project();
    // The end that already has a link is the one that gets the junction. The old link and its far
    // end must be fetched now, while that link still exists.
    Qx3_Linkable& joined = fan_out ? origin : target;
    Qx_Ref<Qx3_Process_Flow> flow = project.load_process_flow(joined.diagram_id());
    Qx_Ref<Qx3_Link> old_link =
        fan_out ? joined.first_outgoing_link() : joined.first_incoming_link();
    Qx_Ref<Qx3_Linkable> other = fan_out ? joined.first_successor() : joined.first_predecessor();
    if (!flow || !old_link || !other) {
        return;
    }
    Qx_Ref<Qx3_Junction> junction = project.create_junction(
        *flow, fan_out ? Qx3_Junction::fan_out : Qx3_Junction::fan_in, *type);
    if (!junction) {
        show_error_code(status_code(project.status()));
        return;
    }
    // The type is saved before the deletion because the old link may have to be rebuilt with it.
    const Qx3_Link_Type link_type = old_link->link_type();
    if (const Qx_Status status = project.delete_component(old_link.get()); !succeeded(status)) {
        // The old link stays: the junction is taken back and the refusal shown.
        (void)project.delete_component(junction.get()); // best effort: not linked yet
        show_error_code(status_code(status));
        return;
    }
    old_link.reset();
    struct Step {
        Qx3_Linkable* from;
        Qx3_Linkable* to;
    };
    // With an old link A to B and a refused A to C, the fan-out steps are A to junction, junction
    // to B, junction to C. With A to C and a refused B to C, the fan-in steps are A to junction, B
    // to junction, junction to C.
    const Step steps[] = {
        fan_out ? Step{&origin, junction.get()} : Step{other.get(), junction.get()},
        fan_out ? Step{junction.get(), other.get()} : Step{&origin, junction.get()},
        fan_out ? Step{junction.get(), &target} : Step{junction.get(), &target},
    };
    int refusal = 0;
    // The loop stops at the first refusal. Its step numbers are 1 to 3, which keeps them apart
    // from the restoring step, 4.
    for (int i = 0; i < 3 && refusal == 0; ++i) {
        refusal = make_link(i + 1, *steps[i].from, *steps[i].to);
    }
    if (refusal != 0) {
        ::unlink_element(*junction);
        (void)project.delete_component(
            junction.get()); // taking back: the first failure is answered
        // These are the ends of the old link in its old direction: origin to its successor for a
        // fan-out, the predecessor to target for a fan-in.
        Qx3_Linkable& from = fan_out ? origin : *other;
        Qx3_Linkable& to = fan_out ? *other : target;
        if (make_link(kRestoreStep, from, to) == 0) {
            if (Qx_Ref<Qx3_Link> restored = from.find_link_to(to)) {
                restored->set_link_type(link_type);
            }
        }
        // The code shown is that of the step that failed, whether or not the old link could be
        // restored.
        show_link_error(refusal, &window_);
    }
    // Reached after success and after a rollback alike, since links were changed in both cases.
    window_.request_relayout();
}
