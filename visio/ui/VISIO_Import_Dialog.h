#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/VISIO_Import_Dialog_Ids.h"

class UI3_Visio_Options;
struct Visio_Import_Map;

// "Import Visio Options" (dialog 648): the source drawing of a Visio import and the pair lines
// the import reads it with. Opening puts the recorded import map file's pair lines into the
// job's map (the quick reader: option and stencil lines are not examined), or the twelve
// default pairs when that file does not exist. "Map Options" edits the pairs in the import
// map dialog. "Import" closes with IDOK once the source field holds text; neither the
// drawing nor the stencil is tested here, the job reports what it cannot read.
class VISIO_Import_Dialog : public TDialog {
public:
    static constexpr int kResourceId = visio_import_ids::kResourceId;
    static constexpr int kSourceEdit = visio_import_ids::kSourceEdit;
    static constexpr int kBrowse = visio_import_ids::kBrowse;
    static constexpr int kMapOptions = visio_import_ids::kMapOptions;
    static constexpr int kHelpButton = visio_import_ids::kHelpButton;
    static constexpr unsigned kHelpContext = 2265;
    static constexpr int kPathLimit = 255;

    // options and map: not owned; both outlive the dialog.
    VISIO_Import_Dialog(UI3_Visio_Options& options, Visio_Import_Map& map, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void browse();
    void map_options();

    UI3_Visio_Options& options_;
    Visio_Import_Map& map_;
};
