#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Edit_Swim_Lane_Dialog_Ids.h"

#include <cstddef>
#include <memory>
#include <string>

class Qx3_Process_Flow;
class Qx3_Swim_Lane;

// "Horizontal Swim Lanes" (386) and "Vertical Swim Lanes" (387): the ordered lanes of a process
// flow, edited on a copy. Done writes the whole copy into the flow's lane property only when
// something was done (an Edit counts even when its dialog was cancelled) and then ends with
// IDOK; without a change, and with the close box, it ends with IDCANCEL and writes nothing.
//
// Create New makes a lane in the diagram options' default lane style; in 386 it can also add
// an object of the lane's name to the object pool as a shared resource. A lane made from a
// shared-resource role keeps the plain lane style.
class Edit_Swim_Lane_Dialog : public TDialog {
public:
    static constexpr int horizontal_resource = edit_swim_lane_ids::horizontal_resource;
    static constexpr int vertical_resource = edit_swim_lane_ids::vertical_resource;
    static constexpr unsigned kHelpContext = 2124;
    static constexpr unsigned vertical_help_context = 2128;
    static constexpr int kListId = edit_swim_lane_ids::kListId;
    static constexpr int kEditId = edit_swim_lane_ids::kEditId;
    static constexpr int kMoveUpId = edit_swim_lane_ids::kMoveUpId;
    static constexpr int kMoveDownId = edit_swim_lane_ids::kMoveDownId;
    static constexpr int kExpungeId = edit_swim_lane_ids::kExpungeId;
    static constexpr int kNewNameId = edit_swim_lane_ids::kNewNameId;
    static constexpr int kCreateId = edit_swim_lane_ids::kCreateId;
    static constexpr int kAddObjectId = edit_swim_lane_ids::kAddObjectId;
    static constexpr int kRoleId = edit_swim_lane_ids::kRoleId;
    static constexpr int kRoleCreateId = edit_swim_lane_ids::kRoleCreateId;
    static constexpr int new_name_limit = 50;
    // The list shows at most this much of a line; the lane keeps its whole name.
    static constexpr std::size_t shown_line_limit = 99;
    // Simulation kind of an object that stands for a shared resource.
    static constexpr std::int32_t shared_resource_kind = 8;
    static constexpr unsigned object_exists_text = 6914;
    static constexpr unsigned empty_object_name_text = 6915;

    // The flow must outlive the dialog.
    Edit_Swim_Lane_Dialog(TWindow* parent, Qx3_Process_Flow& flow, bool vertical);
    ~Edit_Swim_Lane_Dialog() override;

    bool EvInitDialog() override;
    // Done.
    void CmOk() override;

    // The line the list shows for the lane at a 0-based position: "2:  Sales", cut to
    // shown_line_limit characters.
    static std::string line_text(int position, const std::string& name);

    const W_TList<Qx3_Swim_Lane>& lanes() const { return *lanes_; }
    int changes() const { return changes_; }

private:
    void refill();
    // The selected position, or -1 after "No item selected.".
    int selected_position();
    void select(int position);
    void edit_lane();
    void move_lane(int step);
    void expunge_lane();
    void create_lane();
    void create_role_lane();
    void add_object(const std::string& name);
    void fill_roles();
    LRESULT enter_key();

    Qx3_Process_Flow& flow_;
    bool vertical_;
    std::unique_ptr<W_TList<Qx3_Swim_Lane>> lanes_;
    int changes_ = 0;
};
