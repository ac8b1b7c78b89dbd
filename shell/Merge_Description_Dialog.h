#pragma once

#include "model/Qx_Glossary.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Merge_Description_Dialog_Ids.h"

class Qx_Pool_Item;

// Decides one item's description after an import (dialog 296): the current text (edit 219)
// against the incoming one kept aside in "@Alt. Description" (edit 220). Use Current, Use
// Incoming and Merge store the decision and end with OK; Cancel and the close box change
// nothing. The description glossary is held from opening to destruction.
class Merge_Description_Dialog : public TDialog {
public:
    static constexpr int kResourceId = merge_description_ids::kResourceId;
    static constexpr int kNameId = merge_description_ids::kNameId;
    static constexpr int kCurrentId = merge_description_ids::kCurrentId;
    static constexpr int kIncomingId = merge_description_ids::kIncomingId;
    static constexpr int kUseCurrentId = merge_description_ids::kUseCurrentId;
    static constexpr int kUseIncomingId = merge_description_ids::kUseIncomingId;
    static constexpr int kMergeId = merge_description_ids::kMergeId;
    static constexpr int kHelpId = merge_description_ids::kHelpId;
    static constexpr unsigned kHelpContext = 430;

    Merge_Description_Dialog(TWindow* parent, Qx_Pool_Item& item);

    bool EvInitDialog() override;

private:
    // Stores `chosen` unless the other edit was changed and the user keeps editing.
    void decide(int chosen_id, int other_id);
    void merge();

    Qx_Pool_Item& item_;
    Qx_Ref<Qx_Glossary> description_;
};
