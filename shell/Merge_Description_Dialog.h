#pragma once

#include "model/Qx_Glossary.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"

class Qx_Pool_Item;

// Decides one item's description after an import (dialog 296): the current text (edit 219)
// against the incoming one kept aside in "@Alt. Description" (edit 220). Use Current, Use
// Incoming and Merge store the decision and end with OK; Cancel and the close box change
// nothing. The description glossary is held from opening to destruction.
class Merge_Description_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 296;
    static constexpr int kNameId = 106;
    static constexpr int kCurrentId = 219;
    static constexpr int kIncomingId = 220;
    static constexpr int kUseCurrentId = 221;
    static constexpr int kUseIncomingId = 222;
    static constexpr int kMergeId = 223;
    static constexpr int kHelpId = 231;
    static constexpr unsigned kHelpContext = 430;
    // The size limit of imported texts.
    static constexpr int kTextLimit = 30720;

    Merge_Description_Dialog(TWindow* parent, Qx_Pool_Item& item);

    bool EvInitDialog() override;

private:
    // Stores `chosen` unless the other edit was changed and the user keeps editing.
    void decide(int chosen_id, int other_id);
    void merge();

    Qx_Pool_Item& item_;
    Qx_Ref<Qx_Glossary> description_;
};
