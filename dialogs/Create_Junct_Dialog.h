#pragma once

#include "idef3/Qx3_Junction.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Create_Junct_Dialog_Ids.h"

#include <cstdint>

// The choice "Add Junction" works on: a junction type and a fan. The caller keeps it across
// runs, so the last choice is preselected.
struct Junction_Choice {
    Qx3_Junction_Type type = Qx3_Junction_Type::exclusive_or;
    Qx3_Junction_Fan fan = Qx3_Junction_Fan::in;
};

// "Add Junction" (370): chooses a junction type and fan. "&Create" ends with OK and the
// choice filled in; "&Done" ends with Cancel and the choice untouched. The caller makes the
// junction.
class Create_Junct_Dialog : public TDialog {
public:
    static constexpr int kResourceId = create_junct_ids::kResourceId;
    static constexpr int kFanInId = create_junct_ids::kFanInId;
    static constexpr int kFanOutId = create_junct_ids::kFanOutId;
    static constexpr int kCreateId = create_junct_ids::kCreateId;
    static constexpr int kDoneId = create_junct_ids::kDoneId;
    static constexpr int kHelpId = create_junct_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2102;

    Create_Junct_Dialog(Junction_Choice& choice, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;

private:
    void create();

    Junction_Choice& choice_;
};
