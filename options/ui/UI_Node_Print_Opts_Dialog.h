#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Node_Print_Opts_Dialog_Ids.h"

class UI_Nodelist_Options;

// "Nodelist Print Options" (dialog 277) over the live node list options of user_options():
// icons, triangles, kit form, face and size, stored unchecked by OK.
class UI_Node_Print_Opts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = ui_node_print_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 397;
    static constexpr int kIconsId = ui_node_print_opts_ids::kIconsId;
    static constexpr int kTrianglesId = ui_node_print_opts_ids::kTrianglesId;
    static constexpr int kKitFormId = ui_node_print_opts_ids::kKitFormId;
    static constexpr int kFontSizeId = ui_node_print_opts_ids::kFontSizeId;

    UI_Node_Print_Opts_Dialog(TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    UI_Nodelist_Options& options_;
};
