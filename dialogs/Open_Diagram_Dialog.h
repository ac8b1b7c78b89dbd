#pragma once

#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Open_Diagram_Dialog_Ids.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx3_Diagram;
class Qx3_Project;

// The diagram picker: the project's top-level scenarios (kind 1) or OSTNs (kind 0). With
// "Diagrams" (384) it can create a diagram on the spot and asks whether to open it in the
// existing window or a new one; "Select Item" (260) has the list alone (the delete commands).
// On OK *chosen holds the diagram; diagrams made with Create New stay in the project whatever
// the result.
class Open_Diagram_Dialog : public TDialog {
public:
    static constexpr int kDiagramsId = open_diagram_ids::kDiagramsId;
    static constexpr int kSelectItemId = open_diagram_ids::kSelectItemId;
    static constexpr int kLabelId = open_diagram_ids::kLabelId;
    static constexpr int kListId = open_diagram_ids::kListId;
    static constexpr int kNameId = open_diagram_ids::kNameId;
    static constexpr int kCreateId = open_diagram_ids::kCreateId;
    static constexpr int kNewWindowId = open_diagram_ids::kNewWindowId;
    static constexpr int kExistingWindowId = open_diagram_ids::kExistingWindowId;
    static constexpr int kNameLimit = 50;
    static constexpr std::int32_t kScenarios = 1;
    static constexpr std::int32_t kOstns = 0;

    // new_window: 0 existing window, 1 a new one; written on OK only where the radio
    // buttons exist (the caller sets it to 0 first).
    Open_Diagram_Dialog(Qx_Ref<Qx3_Diagram>* chosen, std::int32_t kind, Qx3_Project& project,
                        TWindow* parent, int resource_id, unsigned help_id,
                        std::int32_t* new_window);
    ~Open_Diagram_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;
    // Create New (and Enter in the name field); false when nothing was made.
    bool create_new();

private:
    void add_line(const Qx3_Diagram& diagram);

    Qx_Ref<Qx3_Diagram>* chosen_;
    Qx3_Project& project_;
    std::unique_ptr<Qx_TList<Qx3_Diagram>> diagrams_;
    std::int32_t kind_;
    unsigned help_id_;
    std::int32_t* new_window_;
};
