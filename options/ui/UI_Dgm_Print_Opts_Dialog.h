#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Dgm_Print_Opts_Dialog_Ids.h"

class UI_Diagram_Options;
class UI3_Diagram_Options;

// "Diagram Graphics Options" (dialog 434): how diagrams are printed, over the live diagram
// options of user_options(). The face is the diagram windows' screen face. Minimum and
// maximum size are stored as chosen, not compared. Cancel changes nothing.
class UI_Dgm_Print_Opts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = ui_dgm_print_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 392;
    static constexpr int kKitFormId = ui_dgm_print_opts_ids::kKitFormId;
    static constexpr int kSqueezeId = ui_dgm_print_opts_ids::kSqueezeId;
    static constexpr int kMinLabelId = ui_dgm_print_opts_ids::kMinLabelId;
    static constexpr int kMinSizeId = ui_dgm_print_opts_ids::kMinSizeId;
    static constexpr int kMaxSizeId = ui_dgm_print_opts_ids::kMaxSizeId;

    UI_Dgm_Print_Opts_Dialog(TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

protected:
    // The minimum size and its label are enabled only while squeezing is off.
    virtual void enable_min_font();

    UI_Diagram_Options& options_;
};

// Adds the decomposition print order: "Alphabetical Order" (434) for 0, "Precedence Order"
// (435) for 1; any other stored value checks neither, and OK keeps it unless one is chosen.
class UI3_Dgm_Print_Opts_Dialog : public UI_Dgm_Print_Opts_Dialog {
public:
    static constexpr int kAlphabeticalId = ui3_dgm_print_opts_ids::kAlphabeticalId;
    static constexpr int kPrecedenceId = ui3_dgm_print_opts_ids::kPrecedenceId;

    UI3_Dgm_Print_Opts_Dialog(TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    UI3_Diagram_Options& options3_;
};
