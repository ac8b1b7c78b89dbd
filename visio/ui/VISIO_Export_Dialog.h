#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/VISIO_Export_Dialog_Ids.h"
#include "shell/Scroll_List_Horiz.h"

class UI3_Visio_Options;

// "Export Visio Options": the target drawing of the diagram window's Export Visio command.
// IDOK: export_file holds a non-empty target and stencil_file names an existing file.
// IDCANCEL leaves export_file as it was; what Map Options changed stays.
class VISIO_Export_Dialog : public TDialog, public Scroll_List_Horiz {
public:
    static constexpr int kResourceId = visio_export_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2268;
    static constexpr int kTargetId = visio_export_ids::kTargetId;
    static constexpr int kBrowseId = visio_export_ids::kBrowseId;
    static constexpr int kMapOptionsId = visio_export_ids::kMapOptionsId;
    static constexpr int kPathLimit = 255;

    VISIO_Export_Dialog(TWindow* parent, UI3_Visio_Options& options);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void browse_target();

    UI3_Visio_Options& options_;
};
