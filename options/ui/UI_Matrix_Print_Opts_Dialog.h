#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Matrix_Print_Opts_Dialog_Ids.h"

#include <cstdint>

class UI_Matrix_Options;

// "Matrix Print Options" (dialog 276) over the live matrix options of user_options(). The
// label widths must lie from 3 to 75 characters: OK stores each width that does, and with one
// outside the range shows message 1166 and stays open, keeping the width already stored.
class UI_Matrix_Print_Opts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = ui_matrix_print_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 398;
    static constexpr int kTopLabelId = ui_matrix_print_opts_ids::kTopLabelId;
    static constexpr int kSideLabelId = ui_matrix_print_opts_ids::kSideLabelId;
    static constexpr int kKitFormId = ui_matrix_print_opts_ids::kKitFormId;
    static constexpr int kFontSizeId = ui_matrix_print_opts_ids::kFontSizeId;
    static constexpr int kLabelDigits = 3;
    static constexpr unsigned kMinLabel = 3;
    static constexpr unsigned kMaxLabel = 75;

    UI_Matrix_Print_Opts_Dialog(TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    // Stores the width in `field` when the edit holds one in range; answers whether it did.
    bool store_label(int id, std::int32_t& field) const;

    UI_Matrix_Options& options_;
};
