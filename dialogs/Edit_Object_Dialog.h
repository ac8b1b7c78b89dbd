#pragma once

#include "dialogs/Element_Editor_Dialog.h"
#include "resources/dialog_ids/Edit_Object_Dialog_Ids.h"

class Qx3_Object;
class Qx3_Object_Use;

// "Edit Object" (355): an object's name, creator, role ("Description Type") and simulation
// kind ("Simulation Type"), and the editors of its description, notes, sources,
// attachments, elaboration (always the object's own, also when opened for a use) and
// properties. Properties edited through a use are spread to the object and its other uses;
// edited on the object, to all its uses. "Sim. &Info" opens the simulation dialog of the kind
// chosen on screen, for the use when there is one; the stored kind changes on OK only.
class Edit_Object_Dialog : public Element_Editor_Dialog {
public:
    static constexpr int kResourceId = edit_object_ids::kResourceId;
    static constexpr int kRoleId = edit_object_ids::kRoleId;
    static constexpr int kKindId = edit_object_ids::kKindId;
    static constexpr int kElaborationId = edit_object_ids::kElaborationId;
    static constexpr int kPropertiesId = edit_object_ids::kPropertiesId;
    static constexpr int kSimInfoId = edit_object_ids::kSimInfoId;
    static constexpr int kAttachmentId = edit_object_ids::kAttachmentId;
    static constexpr int kDescriptionId = edit_object_ids::kDescriptionId;
    static constexpr int kNotesId = edit_object_ids::kNotesId;
    static constexpr int kSourcesId = edit_object_ids::kSourcesId;
    static constexpr unsigned kHelpContext = 2005;
    // The kind combo's line i stands for the object kind i + kFirstKind.
    static constexpr int kFirstKind = 6;

    // use null: the pool object itself.
    Edit_Object_Dialog(Qx3_Object& object, TWindow* parent, Qx3_Object_Use* use);

    bool EvInitDialog() override;

protected:
    bool write_own_fields(int& changes) override;

private:
    void edit_elaboration();
    void edit_properties();
    void edit_sim_info();

    Qx3_Object& object_;
    Qx3_Object_Use* object_use_;
};
