#pragma once

#include "idef3/Qx3_Junction.h"
#include "platform/ui/TDialog.h"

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
    static constexpr int kResourceId = 370;
    static constexpr int kFanInId = 984;
    static constexpr int kFanOutId = 980;
    static constexpr int kCreateId = 356;
    static constexpr int kDoneId = 123;
    static constexpr int kHelpId = 231;
    static constexpr unsigned kHelpContext = 2102;

    Create_Junct_Dialog(Junction_Choice& choice, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;

private:
    void create();

    Junction_Choice& choice_;
};
