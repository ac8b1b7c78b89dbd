/*
 * Moves the selected elements of a process flow into a new flow that decomposes a parent use. The
 * parent is either picked from the candidate list or made at once by the Create button, and
 * made_new_use_ records which way was taken. OK makes the flow, attaches it to the parent and
 * moves the selection; for a new use it also closes the gap left in the old flow. Cancel takes
 * back what Create made. Results reach the caller through the two handles passed to the
 * constructor.
 */
#include "dialogs/Create_Decomp_Dialog.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Selection_Info.h"
#include "platform/ui/TControl.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kEmptyName = 1007;
constexpr const char* kNoneSelected = " None Selected";
constexpr const char* kNoParent = "A parent item must be selected.";

// One side of the boundary: ids outside the selection, 0 standing for "no link here".
void add_distinct(std::vector<std::uint32_t>& side, std::uint32_t id) {
    if (std::find(side.begin(), side.end(), id) == side.end()) {
        side.push_back(id);
    }
}

} // namespace

// With 4 and 5 selected and links 3 to 4, 4 to 5 and 5 to 9, the link between 4 and 5 is ignored,
// the sides become {3} and {9}, and the answer is true. A further link from 8 to 5 makes the first
// side {3, 8} and the answer false. The handles are not cleared here, so callers should pass them
// empty.
bool selection_boundary(Qx3_Project& project, const Qx_Selection_Info& selection,
                        Qx_Ref<Qx3_Linkable>& entering, Qx_Ref<Qx3_Linkable>& leaving) {
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> after;
    const Id_Array& ids = selection.selected_ids();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx3_Linkable> element = project.load_linkable(ids[i]);
        if (!(is_element<Qx3_Uob_Use>(element.get()) || is_element<Qx3_Junction>(element.get()))) {
            continue;
        }
        const auto incoming = element->incoming_links();
        // An element without incoming links adds 0. One whose links all start inside the selection
        // adds nothing, because it lies behind another selected element.
        if (incoming->count() == 0) {
            add_distinct(before, 0);
        }
        for (int k = 0; k < incoming->count(); ++k) {
            if (!selection.contains(incoming->item_at(k)->origin_id())) {
                add_distinct(before, incoming->item_at(k)->origin_id());
            }
        }
        const auto outgoing = element->outgoing_links();
        if (outgoing->count() == 0) {
            add_distinct(after, 0);
        }
        for (int k = 0; k < outgoing->count(); ++k) {
            if (!selection.contains(outgoing->item_at(k)->destination_id())) {
                add_distinct(after, outgoing->item_at(k)->destination_id());
            }
        }
    }
    // A side can also be empty, for example when the selected elements form a closed ring or none
    // of them is a process use or junction.
    if (before.size() != 1 || after.size() != 1) {
        return false;
    }
    // 0 is the marker for an open end and not an id to load, so the handle is left as it was.
    if (before.front() != 0) {
        entering = project.load_linkable(before.front());
    }
    if (after.front() != 0) {
        leaving = project.load_linkable(after.front());
    }
    return true;
}

// Flow, project, list, selection and both handles are kept by reference and must outlive the
// dialog.
Create_Decomp_Dialog::Create_Decomp_Dialog(Qx3_Process_Flow& flow,
                                           Qx_Ref<Qx3_Process_Flow>& created,
                                           const Qx_List& parents, Qx3_Project& project,
                                           Qx_Ref<Qx3_Uob_Use>& new_use,
                                           const Qx_Selection_Info& selection, TWindow* parent,
                                           unsigned help_id, int resource_id)
    : TDialog(parent, resource_id), flow_(flow), project_(project), created_(created),
      new_use_(new_use), selection_(selection), help_id_(help_id), parents_(parents) {
    // The caller's handles may still hold earlier values; clearing them first lets an empty handle
    // mean that nothing was made.
    created_.reset();
    new_use_.reset();
    on_notify(kParentsId, LBN_SELCHANGE, [this] { parent_line_changed(); });
    on_notify(kParentsId, LBN_DBLCLK, [this] { CmOk(); });
    on_command(kCreateId, [this] { create_parent(); });
    on_command(kHelpId, [this] { show_help_topic(this, help_id_); });
}

bool Create_Decomp_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kFlowNameId)->LimitText(kNameLimit);
    edit(kProcessNameId)->LimitText(kNameLimit);
    // Without candidates not even the " None Selected" line is added, so Create is the remaining
    // way to get a parent.
    if (parents_.count() == 0) {
        return true;
    }
    TListBox* list = list_box(kParentsId);
    list->AddString(kNoneSelected);
    for (int i = 0; i < parents_.count(); ++i) {
        const auto* use = element_as<Qx3_Uob_Use>(parents_.item_at(i));
        const Qx_Ref<Qx3_UOB> process = use != nullptr ? use->uob() : nullptr;
        // A candidate without its process keeps its line, so line n stays candidate n - 1.
        list->AddString(process ? format_pool_item_label(*process).c_str() : "");
    }
    list->SetSelIndex(0);
    return true;
}

void Create_Decomp_Dialog::parent_line_changed() {
    const int line = list_box(kParentsId)->GetSelIndex();
    if (line < 0) {
        return;
    }
    if (line > 0) {
        SetDlgItemText(kProcessNameId, "");
    }
    EnableCtl(kProcessNameId, line == 0);
    EnableCtl(kCreateId, line == 0);
}

// Makes the process and its use in the project right away, before OK. That is why Cancel has
// something to delete.
void Create_Decomp_Dialog::create_parent() {
    const std::string name = GetDlgItemText(kProcessNameId);
    if (name.empty()) {
        show_info(this, kEmptyName);
        return;
    }
    Qx_Ref<Qx3_UOB> process = project_.create_uob(name.c_str());
    if (!process) {
        show_creation_failure(project_);
        return;
    }
    Qx_Ref<Qx3_Uob_Use> use = project_.create_uob_use(*process, flow_, true);
    if (!use) {
        show_creation_failure(project_);
        (void)project_.delete_component(
            process.get()); // taking back: the first failure is answered
        return;
    }
    EnableCtl(kCreateId, false);
    TListBox* list = list_box(kParentsId);
    list->SetSelIndex(0);
    list->EnableWindow(false);
    // Set together with the flag: OK then skips the list, and Cancel knows that this use is its
    // own to delete.
    new_use_ = use;
    made_new_use_ = true;
}

Qx_Ref<Qx3_Uob_Use> Create_Decomp_Dialog::chosen_parent() {
    const int line = list_box(kParentsId)->GetSelIndex();
    auto* use = line > 0 ? element_as<Qx3_Uob_Use>(parents_.item_at(line - 1)) : nullptr;
    if (use == nullptr) {
        ui_driver().message_box(this, kNoParent, "Info", MB_ICONINFORMATION);
        return {};
    }
    // The list only lends its pointer and adopt takes over a reference without adding one. Without
    // this line the handle would release the reference of the list.
    use->add_reference();
    return Qx_Ref<Qx3_Uob_Use>::adopt(use);
}

// Name and parent are checked before the flow is made, so a refusal leaves the dialog open with no
// flow to take back.
void Create_Decomp_Dialog::CmOk() {
    const std::string name = GetDlgItemText(kFlowNameId);
    if (name.empty()) {
        show_info(this, kEmptyName);
        return;
    }
    if (!made_new_use_) {
        Qx_Ref<Qx3_Uob_Use> parent = chosen_parent();
        if (!parent) {
            return;
        }
        new_use_ = parent;
    }
    created_ = project_.create_process_flow(name.c_str());
    if (!created_) {
        show_creation_failure(project_);
        // Still ends with OK; the caller recognises the failure by the empty created handle.
        CloseWindow(IDOK);
        return;
    }
    created_->set_parent_uob_use(new_use_.get());
    move_selection(*created_);
    CloseWindow(IDOK);
}

// An existing parent needs only the move. A new use must also be linked in where the selection
// was.
void Create_Decomp_Dialog::move_selection(Qx3_Process_Flow& decomposition) {
    if (!made_new_use_) {
        flow_.move_selection_to(selection_, decomposition);
        return;
    }
    Qx_Ref<Qx3_Linkable> entering;
    Qx_Ref<Qx3_Linkable> leaving;
    // Has to be read before the move, since it follows the links of the selected elements as they
    // stand in the old flow.
    const bool bounded = selection_boundary(project_, selection_, entering, leaving);
    flow_.move_selection_to(selection_, decomposition);
    // Without a single boundary there is no one place for the new use, so it is left unspliced. An
    // open end is passed as null.
    if (bounded) {
        Qx3_Process_Flow::splice_use(flow_, *new_use_, entering.get(), leaving.get());
    }
}

void Create_Decomp_Dialog::CmCancel() {
    if (made_new_use_ && new_use_) {
        // The process is deleted where it can be loaded, and its use goes with it; otherwise the
        // use itself is deleted. The casts give both branches one pointer type.
        Qx_Ref<Qx3_UOB> process = new_use_->uob();
        (void)project_.delete_component(
            process ? static_cast<Qx_Component*>(process.get())
                    : static_cast<Qx_Component*>(new_use_.get())); // best effort on Cancel
    }
    new_use_.reset();
    made_new_use_ = false;
    TDialog::CmCancel();
}
