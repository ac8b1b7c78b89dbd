#include "dialogs/Resolve_Id_Conflicts_Dialog.h"

#include "dialogs/Reference_Numbers.h"
#include "idef3/Id_Conflict_Status.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Scroll_List_Horiz.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr unsigned kIllegalValueText = 1198;
constexpr unsigned kStillConflictsText = 1197;
constexpr unsigned kValueTooLowText = 6827;

} // namespace

Resolve_Id_Conflicts_Dialog::Resolve_Id_Conflicts_Dialog(TWindow* parent,
                                                         const Id_Conflict_Status& status,
                                                         Qx3_Project* project)
    : TDialog(parent, kResourceId), status_(status), project_(project) {
    const Id_Array& groups = status_.representative_ids();
    for (int i = 0; i < groups.used(); ++i) {
        static_cast<void>(groups_.add(groups.item_at(i)));
    }
    on_command(kDoneId, [this] { done(); });
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kRenumberId, [this] { renumber_unselected(); });
    on_notify(kGroupsId, LBN_SELCHANGE, [this] { select_group(); });
}

bool Resolve_Id_Conflicts_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (TEdit* start = edit(kStartId)) {
        start->LimitText(kStartLimit);
    }
    fill_groups();
    fill_items(0);
    set_start_number();
    return true;
}

void Resolve_Id_Conflicts_Dialog::fill_groups() {
    TListBox* list = list_box(kGroupsId);
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    for (int i = 0; i < groups_.used(); ++i) {
        list->AddString(group_line(groups_.item_at(i)).c_str());
    }
    list->SetSelIndex(0);
    Scroll_List_Horiz::update_horizontal_extent(list);
}

void Resolve_Id_Conflicts_Dialog::fill_items(int group_index) {
    // Cleared before any return, so that a missing list box or an index out of range leaves no ids
    // of the previous group behind.
    shown_ids_.clear();
    TListBox* list = list_box(kItemsId);
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    if (group_index < 0 || group_index >= groups_.used()) {
        return;
    }
    collect_group(groups_.item_at(group_index), shown_ids_);
    for (int i = 0; i < shown_ids_.used(); ++i) {
        list->AddString(item_line(shown_ids_.item_at(i)).c_str());
    }
    list->SetSelIndex(0);
    Scroll_List_Horiz::update_horizontal_extent(list);
}

// Finds the members by walking the status's flat list of conflicting ids: an item belongs when its
// class name and current number equal those of the group's own item. An item renumbered earlier
// therefore drops out, though its id is still in the status. A group that can't be loaded gives an
// empty array.
void Resolve_Id_Conflicts_Dialog::collect_group(std::uint32_t group_id, Id_Array& ids) const {
    ids.clear();
    Qx_Ref<Qx_Component> group = project_->load_component(group_id);
    if (!group) {
        return;
    }
    const std::int32_t number = Id_Conflict_Status::reference_number(*group);
    const Id_Array& conflicts = status_.conflict_ids();
    // The order of adding is the order of the list box lines, and settles which item stands at
    // index 0, the one done() lets keep its number.
    for (int i = conflicts.used() - 1; i >= 0; --i) {
        const std::uint32_t id = conflicts.item_at(i);
        Qx_Ref<Qx_Component> item = project_->load_component(id);
        if (item && item->class_name() == group->class_name() &&
            Id_Conflict_Status::reference_number(*item) == number) {
            static_cast<void>(ids.add(id));
        }
    }
}

// Suggests the lowest start that renumber_unselected accepts: with a counter of 12 the field shows
// 13. With no group selected the field keeps its text.
void Resolve_Id_Conflicts_Dialog::set_start_number() {
    const TListBox* groups = list_box(kGroupsId);
    const int index = groups == nullptr ? -1 : groups->GetSelIndex();
    if (index < 0 || index >= groups_.used()) {
        return;
    }
    Qx_Ref<Qx_Component> group = project_->load_component(groups_.item_at(index));
    if (group) {
        SetDlgItemInt(kStartId, static_cast<unsigned>(counter_of(*group)) + 1);
    }
}

void Resolve_Id_Conflicts_Dialog::select_group() {
    const TListBox* groups = list_box(kGroupsId);
    set_start_number();
    fill_items(groups == nullptr ? -1 : groups->GetSelIndex());
}

void Resolve_Id_Conflicts_Dialog::renumber_unselected() {
    const TListBox* groups = list_box(kGroupsId);
    const int group_index = groups == nullptr ? -1 : groups->GetSelIndex();
    if (group_index < 0 || group_index >= groups_.used()) {
        return;
    }
    const std::uint32_t group_id = groups_.item_at(group_index);
    Qx_Ref<Qx_Component> group = project_->load_component(group_id);
    if (!group) {
        return;
    }
    bool translated = false;
    const unsigned start = GetDlgItemInt(kStartId, &translated);
    // The run of new numbers (every item of the group but one) must stay within the numbers
    // an item can hold.
    const std::int64_t last = static_cast<std::int64_t>(start) + std::max(shown_ids_.used() - 2, 0);
    // With 4 items and a start of 10, three items take 10, 11 and 12, so last is 10 + 2 = 12. The
    // 64-bit sum keeps a large start from wrapping round and passing, and the bound makes the
    // later cast to 32 signed bits exact. An empty or non-numeric field leaves translated false.
    if (!translated || start == 0 || last > std::numeric_limits<std::int32_t>::max()) {
        message_box_ids(this, kIllegalValueText, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::int32_t counter = counter_of(*group);
    // The counter's own number is refused too: with a counter of 12, 12 fails and 13 passes.
    if (static_cast<std::int64_t>(start) <= counter) {
        const std::string text = res_std_string(kValueTooLowText) + std::to_string(counter);
        const std::string caption = res_std_string(res_caption::info);
        MessageBox(this, text.c_str(), caption.c_str(), MB_OK);
        return;
    }
    const TListBox* items = list_box(kItemsId);
    const int keep = items == nullptr ? -1 : items->GetSelIndex();
    // With no item selected nothing is renumbered and the group stays open, but the rebuild below
    // still moves the selection back to the first group.
    if (keep >= 0 && keep < shown_ids_.used()) {
        static_cast<void>(groups_.remove_at(group_index, true));
        renumber(shown_ids_, keep, static_cast<std::int32_t>(start));
    }
    fill_groups();
    fill_items(0);
    set_start_number();
}

// An item that can't be loaded uses up no number, so the run has no gaps. Three ids with
// keep_index 1 and first 21 give the first item 21 and the third 22.
void Resolve_Id_Conflicts_Dialog::renumber(const Id_Array& ids, int keep_index,
                                           std::int32_t first) {
    std::int32_t number = first;
    for (int i = 0; i < ids.used(); ++i) {
        if (i == keep_index) {
            continue;
        }
        Qx_Ref<Qx_Component> item = project_->load_component(ids.item_at(i));
        if (!item) {
            continue;
        }
        set_reference_number(*project_, *item, number);
        ++number;
    }
}

void Resolve_Id_Conflicts_Dialog::done() {
    if (groups_.used() > 0) {
        // Copies: the string table's shared buffer holds one text at a time.
        const std::string text = res_std_string(kStillConflictsText);
        const std::string caption = res_std_string(res_caption::info);
        const int answer = MessageBox(this, text.c_str(), caption.c_str(), MB_YESNO);
        if (answer != IDYES) {
            return;
        }
        Id_Array ids(1, 10, 0);
        // Each pass takes a group off the front before working on it, so the loop ends even when a
        // group can't be loaded. The counter is read again for each group because renumber raises
        // it: from a counter of 20, a group of three takes 21 and 22, and the next group of that
        // kind begins at 23.
        while (groups_.used() > 0) {
            const std::uint32_t group_id = groups_.remove_at(0, true);
            collect_group(group_id, ids);
            Qx_Ref<Qx_Component> group = project_->load_component(group_id);
            if (group) {
                renumber(ids, 0, counter_of(*group) + 1);
            }
        }
    }
    CloseWindow(IDOK);
}

// The last return takes whatever is neither a UOB nor a junction, so a further kind with its own
// counter would need a branch here.
std::int32_t Resolve_Id_Conflicts_Dialog::counter_of(const Qx_Component& component) const {
    if (is_element<Qx3_UOB>(&component)) {
        return project_->uob_counter();
    }
    if (is_element<Qx3_Junction>(&component)) {
        return project_->junction_counter();
    }
    return project_->pf_link_counter();
}

std::string Resolve_Id_Conflicts_Dialog::group_line(std::uint32_t group_id) const {
    Qx_Ref<Qx_Component> group = project_->load_component(group_id);
    if (!group) {
        // An empty line rather than none, so that line i of the list box still stands for
        // groups_.item_at(i).
        return {};
    }
    return std::to_string(Id_Conflict_Status::reference_number(*group)) + "  (" +
           group->kind_text() + ")";
}

// Gives "Name (Kind from diagram D)" for a junction or link that has a diagram, and "Name (Kind)"
// for other items.
std::string Resolve_Id_Conflicts_Dialog::item_line(std::uint32_t id) const {
    Qx_Ref<Qx_Component> item = project_->load_component(id);
    if (!item) {
        return {};
    }
    std::string line = item->name_text() + " (" + item->kind_text();
    Qx_Ref<Qx3_Diagram> diagram;
    if (auto* junction = element_as<Qx3_Junction>(item.get())) {
        diagram = junction->diagram();
    } else if (auto* link = element_as<Qx3_Link>(item.get())) {
        diagram = link->diagram();
    }
    if (diagram) {
        line += " from diagram " + diagram->name();
    }
    return line + ")";
}
