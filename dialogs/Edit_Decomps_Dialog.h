#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Edit_Decomps_Dialog_Ids.h"

#include <memory>
#include <string>

class Qx3_Process_Flow;
class Qx3_Uob_Use;
template <class T> class Qx_TList;

// "Process Decompositions" (425): the decompositions of one process use, new ones made by
// name, and the choice of the use's objective view. Every create and every view switch is
// written to the model at once; "&Done" only asks about a name typed and not yet used.
//
// Line i of the list shows flow i of decompositions(), which holds one reference on each
// until the dialog is destroyed. The objective view, when the use has one, is always flow 0
// and its line the only one that starts with "$".
class Edit_Decomps_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_decomps_ids::kResourceId;
    static constexpr int kListId = edit_decomps_ids::kListId;
    static constexpr int kSwitchViewId = edit_decomps_ids::kSwitchViewId;
    static constexpr int kNameId = edit_decomps_ids::kNameId;
    static constexpr int kCreateId = edit_decomps_ids::kCreateId;
    static constexpr int kDoneId = edit_decomps_ids::kDoneId;
    static constexpr int kHelpId = edit_decomps_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2008;
    static constexpr int kNameLimit = 50;

    Edit_Decomps_Dialog(Qx3_Uob_Use& use, TWindow* parent, int resource_id = kResourceId);
    ~Edit_Decomps_Dialog() override;

    bool EvInitDialog() override;
    const Qx_TList<Qx3_Process_Flow>& decompositions() const { return *decompositions_; }

    // "$" for the objective view, two blanks, the flow's name.
    static std::string line_of(const Qx3_Process_Flow& flow);

private:
    void create_decomposition();
    void switch_view();
    // Turns the objective view at the head of the list back into a role view, moving it
    // and its line to the end.
    void release_first();
    void done();
    LRESULT enter_key();

    Qx3_Uob_Use& use_;
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> decompositions_;
};
