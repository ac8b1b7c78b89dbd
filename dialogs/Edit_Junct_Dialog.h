#pragma once

#include "idef3/Qx3_Junction.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Edit_Junct_Dialog_Ids.h"

#include <cstdint>
#include <optional>

// "Edit Junction" (352): a junction's number and fan, its logic type, and the editors of its
// description, notes, attachments, elaboration and simulation logic. OK stores a changed type
// and rebuilds the junction's simulation record as the machine kind of the new type; the
// dialog ends with OK only then, and with Cancel when the type stayed.
class Edit_Junct_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_junct_ids::kResourceId;
    static constexpr int kNumberId = edit_junct_ids::kNumberId;
    static constexpr int kFanId = edit_junct_ids::kFanId;
    static constexpr int kSimInfoId = edit_junct_ids::kSimInfoId;
    static constexpr int kNotesId = edit_junct_ids::kNotesId;
    static constexpr int kElaborationId = edit_junct_ids::kElaborationId;
    static constexpr int kDescriptionId = edit_junct_ids::kDescriptionId;
    static constexpr int kAttachmentId = edit_junct_ids::kAttachmentId;
    static constexpr int kHelpId = edit_junct_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2001;

    Edit_Junct_Dialog(Qx3_Junction& junction, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    // The type of the first checked type button; XOR when none of the first four is.
    Qx3_Junction_Type checked_type() const;
    void edit_elaboration();
    void edit_sim_info();

    Qx3_Junction& junction_;
};

// "New Junction Type" (435): asks which type the junction that must connect two elements
// shall have. XOR is preselected; the caller's variable receives the type on OK and is
// emptied when the dialog is cancelled.
class Junction_Prompt_Dialog : public TDialog {
public:
    static constexpr int kResourceId = junction_prompt_ids::kResourceId;
    static constexpr int kHelpId = junction_prompt_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2127;

    Junction_Prompt_Dialog(TWindow* parent, int resource_id,
                           std::optional<Qx3_Junction_Type>* result_type);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    std::optional<Qx3_Junction_Type>* result_type_;
};

// Runs the prompt; the chosen type, or none when cancelled.
std::optional<Qx3_Junction_Type> prompt_junction_type(TWindow* parent);
