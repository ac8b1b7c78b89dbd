#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Pool_Filters_Dialog_Ids.h"

class UI_Pool_Options;

// The "Filters" dialog (292) of the pool dialog: Show Used or Show Unused (at most one) and
// Show Created By with its creator text, edited in the program's pool options. OK stores and
// answers IDOK only when something changed; otherwise the dialog ends as Cancel.
class Pool_Filters_Dialog : public TDialog {
public:
    static constexpr int kResourceId = pool_filters_ids::kResourceId;
    static constexpr int kCreatedById = pool_filters_ids::kCreatedById;
    static constexpr int kUsedId = pool_filters_ids::kUsedId;
    static constexpr int kUnusedId = pool_filters_ids::kUnusedId;
    static constexpr int kCreatorId = pool_filters_ids::kCreatorId;
    static constexpr int kHelpId = pool_filters_ids::kHelpId;
    static constexpr unsigned kHelpContext = 393;
    static constexpr int kCreatorLimit = 50;

    Pool_Filters_Dialog(UI_Pool_Options& options, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;
    void update_creator_edit();

private:
    UI_Pool_Options& options_;
};
