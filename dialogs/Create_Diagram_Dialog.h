#pragma once

#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Create_Diagram_Dialog_Ids.h"

#include <string>

class Qx3_Diagram;
class Qx3_Project;
class Qx_List;

// "Create Diagram" (375): a new decomposition, named by the user, under one of the caller's
// parent candidates: a process flow under a process use, an OSTN under a state use. Line i of
// the list stands for candidate i. OK with a name and a line makes the diagram and hands the
// caller its one reference (null when the project refused it, after its status was shown)
// and ends with OK; Cancel makes nothing. Without candidates the dialog says so and ends as
// Cancel.
class Create_Diagram_Dialog : public TDialog {
public:
    static constexpr int kResourceId = create_diagram_ids::kResourceId;
    static constexpr int kNameId = create_diagram_ids::kNameId;
    static constexpr int kParentsId = create_diagram_ids::kParentsId;
    static constexpr int kHelpId = create_diagram_ids::kHelpId;
    static constexpr int kNameLimit = 50;

    Create_Diagram_Dialog(Qx_Ref<Qx3_Diagram>& created, const Qx_List& parents,
                          Qx3_Project& project, TWindow* parent, unsigned help_context,
                          std::string title, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Qx_Ref<Qx3_Diagram> create_under(int index, const std::string& name);

    Qx_Ref<Qx3_Diagram>& created_;
    const Qx_List& parents_;
    Qx3_Project& project_;
    unsigned help_context_;
    std::string title_;
};
