#pragma once

#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Open_Diagram_Dialog_Ids.h"

class Qx_Component;
class Qx_List;

// "Select Item" (260) over decompositions the caller gathered: one line per diagram, an
// objective view of a process marked "$". On OK the chosen diagram leaves the caller's list
// and *chosen holds it with the list's reference.
class Open_Decomp_Dialog : public TDialog {
public:
    static constexpr int kResourceId = open_diagram_ids::kSelectItemId;
    static constexpr int kListId = open_diagram_ids::kListId;

    Open_Decomp_Dialog(Qx_Ref<Qx_Component>* chosen, Qx_List& decompositions, TWindow* parent,
                       int resource_id, unsigned help_id);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Qx_Ref<Qx_Component>* chosen_;
    Qx_List& decompositions_;
    unsigned help_id_;
};
