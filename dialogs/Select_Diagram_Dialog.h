#pragma once

#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Open_Diagram_Dialog_Ids.h"

#include <memory>

class Qx3_Diagram;
class Qx3_Project;

// "Select Item" (dialog 260): the top-level scenarios and then the top-level OSTNs of a
// project, one of which the user picks for the import of one diagram and its
// decompositions. On OK *result holds the chosen diagram; otherwise *result stays empty and
// the caller cancels the import.
class Select_Diagram_Dialog : public TDialog {
public:
    static constexpr int kResourceId = open_diagram_ids::kSelectItemId;
    static constexpr int kListId = open_diagram_ids::kListId;
    static constexpr unsigned kHelpContext = 2118;

    Select_Diagram_Dialog(Qx_Ref<Qx3_Diagram>* result, Qx3_Project* project, TWindow* parent);
    ~Select_Diagram_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Qx_Ref<Qx3_Diagram>* result_;
    Qx3_Project* project_;
    // The candidates in list-box order; owning.
    std::unique_ptr<Qx_TList<Qx3_Diagram>> diagrams_;
};
