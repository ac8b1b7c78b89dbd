#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Edit_Ref_Dialog_Ids.h"

#include <memory>

class Qx3_Referent;
class Qx_List;

// "Edit Referent" (357): a referent's identifier and type; attaching it to a process use,
// junction or link of its diagram and detaching it; the editor of the element it refers to;
// its description, notes and attachments. Every change is stored by the model as it is made,
// and the dialog always ends with Cancel ("Done"), so its caller writes nothing afterwards.
// Attach and Detach follow the referent's state after every step.
class Edit_Ref_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_ref_ids::kResourceId;
    static constexpr int kIdentifierId = edit_ref_ids::kIdentifierId;
    static constexpr int kTypeId = edit_ref_ids::kTypeId;
    static constexpr int kAttachId = edit_ref_ids::kAttachId;
    static constexpr int kDetachId = edit_ref_ids::kDetachId;
    static constexpr int kEditRefedId = edit_ref_ids::kEditRefedId;
    static constexpr int kDescriptionId = edit_ref_ids::kDescriptionId;
    static constexpr int kNotesId = edit_ref_ids::kNotesId;
    static constexpr int kAttachmentId = edit_ref_ids::kAttachmentId;
    static constexpr int kDoneId = edit_ref_ids::kDoneId;
    static constexpr int kHelpId = edit_ref_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2007;

    Edit_Ref_Dialog(Qx3_Referent& referent, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void set_attach_buttons();
    void attach();
    void detach();
    void edit_referenced();
    void refresh_status_bar() const;

    Qx3_Referent& referent_;
};

// The elements a referent may be attached to in its diagram: in a process flow its process
// uses by process number, then its junctions; then the diagram's links. A new owning list.
std::unique_ptr<Qx_List> attachable_elements(const Qx3_Referent& referent);
