#pragma once

#include "reports/ui/UI_Print_Options_Dialog.h"
#include "resources/dialog_ids/UI3_Print_Pool_Options_Dialog_Ids.h"

class Qx_Component;

// "Print Pool Options" (dialog 273): the fields printed for a list of pool items. An item is
// shown selected when any of its bits is set in print_fields; OK stores the selection in both
// print_fields and print_details, and refuses an empty one ("Nothing selected to print.").
class UI3_Print_Pool_Options_Dialog : public UI_Print_Options_Dialog {
public:
    static constexpr int kResourceId = ui3_print_pool_options_ids::kResourceId;

    // The component the pool list was opened for; the dialog does not use it.
    UI3_Print_Pool_Options_Dialog(W_Printer& printer, TWindow* parent, Qx_Component* component);

protected:
    void add_items() override;
    // Leaves the detail word as the base hands it in: the selected mask.
    void read_options(std::int32_t& detail) override;
};
