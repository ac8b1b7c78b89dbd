#pragma once

#include "platform/ui/TDialog.h"

class UI_Pool_Options;

// The "Filters" dialog (292) of the pool dialog: Show Used or Show Unused (at most one) and
// Show Created By with its creator text, edited in the program's pool options. OK stores and
// answers IDOK only when something changed; otherwise the dialog ends as Cancel.
class Pool_Filters_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 292;
    static constexpr int kCreatedById = 199;
    static constexpr int kUsedId = 200;
    static constexpr int kUnusedId = 201;
    static constexpr int kCreatorId = 113;
    static constexpr int kHelpId = 231;
    static constexpr unsigned kHelpContext = 393;
    static constexpr int kCreatorLimit = 50;

    Pool_Filters_Dialog(UI_Pool_Options& options, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;
    void update_creator_edit();

private:
    UI_Pool_Options& options_;
};
