#pragma once

#include "dialogs/Element_Editor_Dialog.h"
#include "resources/dialog_ids/Edit_UOB_Dialog_Ids.h"

#include <cstdint>

class Qx3_UOB;
class Qx3_Uob_Use;

// "Edit Process" (351): a process's name, creator and IDEF0/User reference, and the editors
// of its description, notes, sources, properties, attachments and elaboration. Opened for a
// process use, the reference edited is the use's own, and the properties, attachments and
// elaboration are the use's. "Sim. &Info" (the use's process simulation information) and
// "&Analysis" (the use's cost) act for a use only; the decompositions button stays grey until
// its dialog is part of the program.
//
// OK on a pool process whose elaboration was changed here and that has uses asks whether
// the uses' elaborations shall become copies of it; Cancel on that question keeps the
// dialog open, with the fields of that press already written.
class Edit_UOB_Dialog : public Element_Editor_Dialog {
public:
    static constexpr int kResourceId = edit_uob_ids::kResourceId;
    static constexpr int kNumberId = edit_uob_ids::kNumberId;
    static constexpr int kIdef0Id = edit_uob_ids::kIdef0Id;
    static constexpr int kElaborationId = edit_uob_ids::kElaborationId;
    static constexpr int kPropertiesId = edit_uob_ids::kPropertiesId;
    static constexpr int kDecompsId = edit_uob_ids::kDecompsId;
    static constexpr int kSimInfoId = edit_uob_ids::kSimInfoId;
    static constexpr int kAttachmentId = edit_uob_ids::kAttachmentId;
    static constexpr int kDescriptionId = edit_uob_ids::kDescriptionId;
    static constexpr int kNotesId = edit_uob_ids::kNotesId;
    static constexpr int kSourcesId = edit_uob_ids::kSourcesId;
    static constexpr int kAnalysisId = edit_uob_ids::kAnalysisId;
    static constexpr int kIdef0Limit = 15;
    static constexpr unsigned kHelpContext = 2000;

    // use null: the pool process itself.
    Edit_UOB_Dialog(Qx3_UOB& uob, TWindow* parent, Qx3_Uob_Use* use, int resource_id = kResourceId);

    bool EvInitDialog() override;
    bool elaboration_changed() const { return elaboration_changed_ != 0; }

protected:
    bool write_own_fields(int& changes) override;

private:
    void edit_description();
    void edit_elaboration();
    void edit_properties();
    void edit_sim_info();
    void edit_cost();
    // False when the user cancelled the question about the uses' elaborations.
    bool offer_elaboration_copy();

    Qx3_UOB& uob_;
    Qx3_Uob_Use* uob_use_;
    std::int32_t elaboration_changed_ = 0;
};
