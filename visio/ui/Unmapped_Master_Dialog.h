#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Unmapped_Master_Dialog_Ids.h"
#include "shell/Scroll_List_Horiz.h"

class UI3_Visio_Options;
struct Visio_Import_Map;

// "Unmapped Visio Masters in Stencil File" (dialog 652): lists the masters of the source
// drawing that no pair line names (the first unmapped_count of the map's unmapped_names, as
// the job found them). IDOK imports with the pairs the map holds then, changed or not through
// "Map Options..."; IDCANCEL stops the import. The list is not refreshed after the map dialog.
class Unmapped_Master_Dialog : public TDialog, public Scroll_List_Horiz {
public:
    static constexpr int kResourceId = unmapped_master_ids::kResourceId;
    static constexpr int kMasterList = unmapped_master_ids::kMasterList;
    static constexpr int kMapOptions = unmapped_master_ids::kMapOptions;
    static constexpr int kHelpButton = unmapped_master_ids::kHelpButton;
    static constexpr unsigned kHelpContext = 2267;

    // options and map: not owned; both outlive the dialog.
    Unmapped_Master_Dialog(UI3_Visio_Options& options, Visio_Import_Map& map, TWindow* parent);

    bool EvInitDialog() override;

private:
    void map_options();

    UI3_Visio_Options& options_;
    Visio_Import_Map& map_;
};
