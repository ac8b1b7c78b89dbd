#pragma once

#include "platform/ui/TDialog.h"

#include <cstdint>

// The choice "Add Junction" works on: a junction type (0 Async AND to 4 XOR) and a fan
// (0 in, 1 out). The caller keeps it across runs, so the last choice is preselected.
struct Junction_Choice {
    std::int32_t type = 4;
    std::int32_t fan = 0;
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
