#pragma once

#include "platform/ui/TDialog.h"

class UI_Nodelist_Options;

// "Nodelist Print Options" (dialog 277) over the live node list options of user_options():
// icons, triangles, kit form, face and size, stored unchecked by OK.
class UI_Node_Print_Opts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 277;
    static constexpr unsigned kHelpContext = 397;
    static constexpr int kIconsId = 194;
    static constexpr int kTrianglesId = 193;
    static constexpr int kKitFormId = 142;
    static constexpr int kFontSizeId = 173;

    UI_Node_Print_Opts_Dialog(TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    UI_Nodelist_Options& options_;
};
