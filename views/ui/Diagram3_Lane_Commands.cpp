/*
 * Turns the lane under the last hit into a position in a list of the flow's lanes, changes that
 * list and saves it whole. find_lane fills a Lane_Target, the edit, move and delete commands work
 * on its list, and write_lanes stores it by orientation. An index of 0 or more implies that flow
 * and lanes are both set, so the commands test the index before they use either. The target
 * carries its own copy of the label, which is why the hit lane can be forgotten as soon as the
 * search is done.
 */
#include "views/ui/Diagram3_Lane_Commands.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Resource_Text.h"
#include "options/ui/UI3_Disp_Swim_Lane_Dialog.h"
#include "platform/ui/TMenu.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/UI3_Swim_Lane.h"
#include "views/ui/Diagram3_Win.h"

#include <memory>
#include <string>

namespace {

constexpr unsigned kEditLane = 492;
constexpr unsigned kMoveLaneUp = 493;
constexpr unsigned kMoveLaneDown = 494;
constexpr unsigned kDeleteLane = 495;
constexpr const char* kDeleteQuestion = "Delete Swim Lane: ";

// The shown flow's lanes of one orientation (a new list) and the position of the first lane
// with the Label looked for; -1 when none has it.
struct Lane_Target {
    Qx3_Process_Flow* flow = nullptr;
    bool vertical = false;
    std::string label;
    std::unique_ptr<W_TList<Qx3_Swim_Lane>> lanes;
    int index = -1;
};

// A diagram that is not a process flow comes back with null lanes and index -1, the same index as
// a label that is not found, so callers need one test for both.
Lane_Target find_lane(Qx3_Diagram& diagram, const UI3_Swim_Lane& hit) {
    Lane_Target target;
    target.flow = element_as<Qx3_Process_Flow>(&diagram);
    if (target.flow == nullptr) {
        return target;
    }
    target.vertical = !hit.horizontal();
    target.label = hit.name();
    target.lanes = target.vertical ? target.flow->vert_swim_lanes() : target.flow->swim_lanes();
    for (int i = 0; target.lanes && i < target.lanes->count(); ++i) {
        if (target.lanes->item_at(i)->label == target.label) {
            target.index = i;
            break;
        }
    }
    return target;
}

// Needs a target whose index was found, since flow and lanes are dereferenced without a test.
void write_lanes(Lane_Target& target) {
    Qx3_Project& project = *target.flow->project();
    if (target.vertical) {
        target.flow->save_vert_swim_lanes(project, *target.lanes);
    } else {
        target.flow->save_swim_lanes(project, *target.lanes);
    }
}

} // namespace

void Diagram3_Lane_Commands::register_commands() {
    window_.on_command(kEditLane, [this] { edit_swim_lane(); });
    window_.on_command(kMoveLaneUp, [this] { move_swim_lane(-1); });
    window_.on_command(kMoveLaneDown, [this] { move_swim_lane(1); });
    window_.on_command(kDeleteLane, [this] { delete_swim_lane(); });
}

// The first lane cannot move up (or left) and the last one not down (or right); a single lane
// moves neither way.
void Diagram3_Lane_Commands::enable_lane_moves(TMenu& menu) {
    if (window_.hit_lane() == nullptr || !window_.has_diagram()) {
        return;
    }
    const Lane_Target target = find_lane(window_.diagram(), *window_.hit_lane());
    // For three lanes last is 2, so index 2 grays Move Down; for a single lane last is 0 and index
    // 0 grays both items.
    const int last = target.lanes ? target.lanes->count() - 1 : -1;
    menu.EnableMenuItem(kMoveLaneUp, target.index == 0 ? MF_GRAYED : MF_ENABLED);
    menu.EnableMenuItem(kMoveLaneDown, target.index == last ? MF_GRAYED : MF_ENABLED);
}

// The lane goes back to its place whatever the dialog answers, and the list is written even
// after Cancel: a font or the defaults the dialog copied into the lane stay.
void Diagram3_Lane_Commands::edit_swim_lane() {
    if (window_.hit_lane() == nullptr || !window_.has_diagram()) {
        return;
    }
    Lane_Target target = find_lane(window_.diagram(), *window_.hit_lane());
    window_.forget_hit_lane();
    if (target.index < 0) {
        return;
    }
    // The lane is out of the list while the dialog runs; without the insert below, the list
    // written back would lack it.
    Qx3_Swim_Lane* lane = target.lanes->remove_at(target.index);
    run_and_delete_dialog(std::make_unique<UI3_Disp_Swim_Lane_Dialog>(*lane, &window_));
    target.lanes->insert_at(lane, target.index);
    write_lanes(target);
    window_.request_relayout();
}

void Diagram3_Lane_Commands::move_swim_lane(int step) {
    if (window_.hit_lane() == nullptr || !window_.has_diagram()) {
        return;
    }
    Lane_Target target = find_lane(window_.diagram(), *window_.hit_lane());
    window_.forget_hit_lane();
    const int to = target.index + step;
    // The index test stands first because lanes may be null when nothing was found. With three
    // lanes, index 2 and step 1 give 3, which is past the end, and index 0 with step -1 gives -1;
    // both leave the list unwritten.
    if (target.index < 0 || to < 0 || to >= target.lanes->count()) {
        return;
    }
    // The target position counts in the list after the removal, so it fits both directions: in A,
    // B, C, moving A by 1 leaves B, C and inserts A at 1, giving B, A, C.
    target.lanes->insert_at(target.lanes->remove_at(target.index), to);
    write_lanes(target);
    window_.request_relayout();
}

void Diagram3_Lane_Commands::delete_swim_lane() {
    if (window_.hit_lane() == nullptr || !window_.has_diagram()) {
        return;
    }
    Lane_Target target = find_lane(window_.diagram(), *window_.hit_lane());
    // The question comes before the hit lane is forgotten, so any answer but Yes leaves the hit
    // lane and the flow as they were.
    if (ask_yes_no(&window_, kDeleteQuestion + target.label, res_caption::confirm) != IDYES) {
        return;
    }
    window_.forget_hit_lane();
    if (target.index < 0) {
        return;
    }
    // Taking the lane out of the list passes it to the caller, so it is deleted here before the
    // shortened list is written.
    delete target.lanes->remove_at(target.index);
    write_lanes(target);
    window_.request_relayout();
}
