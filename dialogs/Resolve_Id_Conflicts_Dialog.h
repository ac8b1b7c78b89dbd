#pragma once

#include "model/W_TArray.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Resolve_Id_Conflicts_Dialog_Ids.h"

#include <cstdint>
#include <string>

class Id_Conflict_Status;
class Qx_Component;
class Qx3_Project;

// "Resolve ID Conflicts" (dialog 305): processes, junctions and process-flow links that
// share a reference number with another item of their kind, one conflict group per line.
// For the selected group the user keeps the number on one item and gives the others new
// numbers from a start above the kind's counter. Renumbering changes the project at once.
// Done with groups left asks first, and on Yes settles each remaining group: its first item
// keeps the number, the others take the counter + 1, + 2, ...
//
// The groups still open are the dialog's own copy of the status's group ids, which shrinks
// as groups are settled; the status itself is only read.
class Resolve_Id_Conflicts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = resolve_id_conflicts_ids::kResourceId;
    static constexpr int kGroupsId = resolve_id_conflicts_ids::kGroupsId;
    static constexpr int kItemsId = resolve_id_conflicts_ids::kItemsId;
    static constexpr int kRenumberId = resolve_id_conflicts_ids::kRenumberId;
    static constexpr int kStartId = resolve_id_conflicts_ids::kStartId;
    static constexpr int kDoneId = resolve_id_conflicts_ids::kDoneId;
    static constexpr unsigned kHelpContext = 2121;
    static constexpr int kStartLimit = 50;

    // status and project: not owned; status was built over project.
    Resolve_Id_Conflicts_Dialog(TWindow* parent, const Id_Conflict_Status& status,
                                Qx3_Project* project);

    bool EvInitDialog() override;

    // Groups not yet settled, by the id of their first item.
    const Id_Array& open_groups() const { return groups_; }

private:
    void done();
    void renumber_unselected();
    void select_group();
    void fill_groups();
    void fill_items(int group_index);
    void set_start_number();
    // The ids of a group's items in list order: its first item, then the others from the
    // last to the second.
    void collect_group(std::uint32_t group_id, Id_Array& ids) const;
    // Gives every item of ids but the one at keep_index, in order, the numbers first,
    // first + 1, ..., raising the kind's counter and marking each modified.
    void renumber(const Id_Array& ids, int keep_index, std::int32_t first);
    std::int32_t counter_of(const Qx_Component& component) const;
    std::string group_line(std::uint32_t group_id) const;
    std::string item_line(std::uint32_t id) const;

    const Id_Conflict_Status& status_;
    Qx3_Project* project_;
    Id_Array groups_{1, 10, 0};
    Id_Array shown_ids_{1, 10, 0};
};
