#pragma once

#include "model/Qx_Ref.h"
#include "shell/UI_Move_PItem_Dialog.h"

class Qx3_Project;
class Qx_Pool;

// "Move Pool Items" with the IDEF3 kinds beside the generic ones: processes, objects, object
// states and facts. A conversion into a property or one of these kinds stops at a name the
// target pool already holds (compared exactly or without case, as the pool options say).
// Converting a process, object or state that is in use deletes its occurrences with it, so
// the user is asked first, for each such item by name; No leaves that item as it is.
class UI3_Move_PItem_Dialog : public UI_Move_PItem_Dialog {
public:
    UI3_Move_PItem_Dialog(const Qx_List& items, Qx3_Project& project, TWindow* parent);

    int checked_kind_button() const override;
    int kind_button_of(const Qx_Pool_Item& item) const override;
    unsigned kind_title_id(int button) const override;
    Qx_Ref<Qx_Pool_Item> find_or_create_target_item(const std::string& name, int button) override;
    bool target_name_taken(const std::string& name, int button) const override;
    bool confirm_conversion(const Qx_Pool_Item& item, int button) override;

private:
    // The pool a kind's items go to when its names are checked; null for the other kinds.
    Qx_Pool* checked_pool(int button) const;

    Qx3_Project& project3_;
};
