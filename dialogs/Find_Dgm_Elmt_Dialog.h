#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Find_Dgm_Elmt_Dialog_Ids.h"

#include <cstdint>

class Qx_Component;
class Qx_List;

// "Find Diagram Element" (381): picks one element of the shown diagram out of the caller's
// list and says whether the window selects it ("Find and &Select") or only scrolls to it
// ("Just &Find"). Line i of the list is element i of the caller's list, which keeps its
// references. OK (or a double click on a line) writes the element and the choice (1 select,
// 0 just find); Cancel writes nothing. An empty list says so and ends as Cancel.
class Find_Dgm_Elmt_Dialog : public TDialog {
public:
    static constexpr int kResourceId = find_dgm_elmt_ids::kResourceId;
    static constexpr int kListId = find_dgm_elmt_ids::kListId;
    static constexpr int kSelectId = find_dgm_elmt_ids::kSelectId;
    static constexpr int kJustFindId = find_dgm_elmt_ids::kJustFindId;
    static constexpr int kHelpId = find_dgm_elmt_ids::kHelpId;
    static constexpr unsigned kHelpContext = 424;

    Find_Dgm_Elmt_Dialog(const Qx_List& items, std::uint8_t& select_option, Qx_Component*& chosen,
                         TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    const Qx_List& items_;
    std::uint8_t& select_option_;
    Qx_Component*& chosen_;
};
