/*
 * Asks for the drawing to import and prepares the pairs the import will use. Opening fills both
 * the source field and the job's map, so an import can go ahead without a visit to the map dialog.
 * That dialog may then replace the pairs in the same map, while the source path reaches the record
 * only through CmOk.
 */
#include "visio/ui/VISIO_Import_Dialog.h"

#include "model/Qx_File_Helpers.h"
#include "options/UI3_Visio_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "visio/Visio_Import_Map.h"
#include "visio/ui/VISIO_Import_Map_Dialog.h"

namespace {

constexpr const char* kEmptySource = "Source Visio File Path Empty";
constexpr const char* kWarningCaption = "Warning";
constexpr const char* kDrawingFilter = "Visio File Format(*.vsd);*.vsd;Any File(*.*);*.*";

} // namespace

VISIO_Import_Dialog::VISIO_Import_Dialog(UI3_Visio_Options& options, Visio_Import_Map& map,
                                         TWindow* parent)
    : TDialog(parent, kResourceId), options_(options), map_(map) {
    on_command(kBrowse, [this] { browse(); });
    on_command(kMapOptions, [this] { map_options(); });
    on_command(kHelpButton, [this] { show_help_topic(this, kHelpContext); });
}

bool VISIO_Import_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (TEdit* source = edit(kSourceEdit)) {
        source->LimitText(kPathLimit);
        source->SetText(options_.import_file.c_str());
        // The last drawing is shown selected, so that a path typed or pasted replaces it.
        source->SetFocus();
        source->SelectAll();
    }
    if (file_exists(options_.import_map_file) != 0) {
        read_import_pair_lines(options_.import_map_file, map_);
    } else {
        set_default_import_pairs(map_);
    }
    return true;
}

void VISIO_Import_Dialog::browse() {
    Open_File_Info info(this);
    info.set_file_name("*.vsd");
    info.set_filter(kDrawingFilter);
    if (info.show_open()) {
        // Only the field changes; import_file keeps its old path until OK.
        SetDlgItemText(kSourceEdit, info.file_name().c_str());
    }
}

void VISIO_Import_Dialog::CmOk() {
    std::string source = dialog_item_text(*this, kSourceEdit);
    // A path set by browse is not held to the typing limit, so it is cut to 255 characters before
    // the empty test and the store.
    if (source.size() > static_cast<std::size_t>(kPathLimit)) {
        source.resize(static_cast<std::size_t>(kPathLimit));
    }
    if (source.empty()) {
        ui_driver().message_box(nullptr, kEmptySource, kWarningCaption, MB_OK);
        FocusCtl(kSourceEdit);
        return;
    }
    options_.import_file = source;
    CloseWindow(IDOK);
}

// The map dialog works on the job's map itself: its OK leaves the mapping list's entries
// there, its Cancel whatever the map held then.
void VISIO_Import_Dialog::map_options() {
    // The unmapped names were found with the pairs as they stood before. Their count is dropped
    // before the pairs can change, and stays zero even if the map dialog is cancelled.
    map_.unmapped_count = 0;
    // The dialog gets references to options_ and map_, so nothing has to be copied back after it
    // closes.
    run_and_delete_dialog(std::make_unique<VISIO_Import_Map_Dialog>(this, options_, map_));
}
