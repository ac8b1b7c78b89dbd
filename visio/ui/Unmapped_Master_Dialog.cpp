#include "visio/ui/Unmapped_Master_Dialog.h"

#include "options/UI3_Visio_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "visio/Visio_Import_Map.h"
#include "visio/ui/VISIO_Import_Map_Dialog.h"

#include <algorithm>

Unmapped_Master_Dialog::Unmapped_Master_Dialog(UI3_Visio_Options& options, Visio_Import_Map& map,
                                               TWindow* parent)
    : TDialog(parent, kResourceId), options_(options), map_(map) {
    on_command(kMapOptions, [this] { map_options(); });
    on_command(kHelpButton, [this] { show_help_topic(this, kHelpContext); });
}

bool Unmapped_Master_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    TListBox* list = list_box(kMasterList);
    if (list == nullptr) {
        return true;
    }
    // The count is the job's; it never reaches past the names it was counted from.
    const std::size_t shown = std::min(static_cast<std::size_t>(std::max(map_.unmapped_count, 0)),
                                       map_.unmapped_names.size());
    for (std::size_t i = 0; i < shown; ++i) {
        list->AddString(map_.unmapped_names[i].c_str());
    }
    update_horizontal_extent(list);
    return true;
}

// The list keeps the masters found before: the job asked about those.
void Unmapped_Master_Dialog::map_options() {
    run_and_delete_dialog(std::make_unique<VISIO_Import_Map_Dialog>(this, options_, map_));
}
