#pragma once

#include "dialogs/Element_Editor_Dialog.h"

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
    static constexpr int kResourceId = 351;
    static constexpr int kNumberId = 172;
    static constexpr int kIdef0Id = 990;
    static constexpr int kElaborationId = 328;
    static constexpr int kPropertiesId = 187;
    static constexpr int kDecompsId = 383;
    static constexpr int kSimInfoId = 392;
    static constexpr int kAttachmentId = 1450;
    static constexpr int kDescriptionId = 159;
    static constexpr int kNotesId = 116;
    static constexpr int kSourcesId = 117;
    static constexpr int kAnalysisId = 544;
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
