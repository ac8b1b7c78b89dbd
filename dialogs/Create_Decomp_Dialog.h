#pragma once

#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Create_Decomp_Dialog_Ids.h"

class Qx3_Linkable;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Uob_Use;
class Qx_List;
class Qx_Selection_Info;

// "Create Decomposition" (452): the selected elements of a process flow move into a new flow
// that decomposes a parent process use. The parent is a candidate of the caller's list
// (line n of list 320 is candidate n - 1; line 0 is " None Selected") or the use of a new
// process that "Create" places in the flow; the new use then takes the selection's place
// between the element that led into it and the one it led to.
//
// Results: OK with created holding the new flow (empty when the project refused to make it,
// which has been shown) and new_use the parent; Cancel with both empty, the process made by
// "Create" deleted with its use. Each handle holds the caller's own reference.
class Create_Decomp_Dialog : public TDialog {
public:
    static constexpr int kResourceId = create_decomp_ids::kResourceId;
    static constexpr int kFlowNameId = create_decomp_ids::kFlowNameId;
    static constexpr int kProcessNameId = create_decomp_ids::kProcessNameId;
    static constexpr int kCreateId = create_decomp_ids::kCreateId;
    static constexpr int kParentsId = create_decomp_ids::kParentsId;
    static constexpr int kHelpId = create_decomp_ids::kHelpId;
    static constexpr int kNameLimit = 50;

    Create_Decomp_Dialog(Qx3_Process_Flow& flow, Qx_Ref<Qx3_Process_Flow>& created,
                         const Qx_List& parents, Qx3_Project& project, Qx_Ref<Qx3_Uob_Use>& new_use,
                         const Qx_Selection_Info& selection, TWindow* parent, unsigned help_id,
                         int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;
    void CmCancel() override;

private:
    void parent_line_changed();
    void create_parent();
    // The parent chosen in list 320, with a reference; empty after the message that asks for
    // one.
    Qx_Ref<Qx3_Uob_Use> chosen_parent();
    void move_selection(Qx3_Process_Flow& decomposition);

    Qx3_Process_Flow& flow_;
    Qx3_Project& project_;
    Qx_Ref<Qx3_Process_Flow>& created_;
    Qx_Ref<Qx3_Uob_Use>& new_use_;
    const Qx_Selection_Info& selection_;
    unsigned help_id_;
    const Qx_List& parents_;
    // The use "Create" made; the parent from then on.
    bool made_new_use_ = false;
};

// The elements around a selection of a flow: over its process uses and junctions, the
// distinct origins outside the selection of their incoming links, and the distinct
// destinations outside it of their outgoing links, an element without incoming (outgoing)
// link adding one empty entry on that side. True when each side has exactly one entry; the
// non-empty ones are then loaded into the handles.
bool selection_boundary(Qx3_Project& project, const Qx_Selection_Info& selection,
                        Qx_Ref<Qx3_Linkable>& entering, Qx_Ref<Qx3_Linkable>& leaving);
