#pragma once

#include "resources/dialog_ids/Select_Objects_Dialog_Ids.h"
#include "shell/Select_Pool_Item_Dialog.h"

class Qx3_Project;

// "Objects" (383): the pool-item picker over the project's objects, each line showing the
// object's simulation kind. Set Type gives the selected objects the kind chosen under
// "Type:", and an object made with Create New gets that kind too. Kinds are stored at once,
// whatever the dialog's result.
class Select_Objects_Dialog : public Select_Pool_Item_Dialog {
public:
    static constexpr int kResourceId = select_objects_ids::kResourceId;
    static constexpr int kKindId = select_objects_ids::kKindId;
    static constexpr int kSetTypeId = select_objects_ids::kSetTypeId;
    static constexpr unsigned kNoObjectsSelected = 3418;
    // The kind combo's line i stands for the object kind i + kFirstKind.
    static constexpr int kFirstKind = 6;

    Select_Objects_Dialog(Qx_List& result, Qx3_Project& project, TWindow* parent);

    bool EvInitDialog() override;
    void show_new_item(const Qx_Pool_Item& item, int index) override;
    void set_type();

protected:
    void fill_lines() override;

private:
    int chosen_kind() const;
};
