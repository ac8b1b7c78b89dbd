#pragma once

#include "options/ui/UI_Retrieve_Options_Dialog.h"
#include "resources/dialog_ids/UI3_Retrieve_Options_Dialog_Ids.h"

class UI3_User_Options;

// "Import Options" of the IDEF3 imports, in three layouts: 427 text import, 616 database
// import, 651 drawing import. Run modally; Cancel (2) ends the import, after OK (1) the
// opener copies rename_text and rename_by_appending of the export and import options into
// its import job. A refused OK (renaming with no text) has already stored the
// selected-diagram and append flags.
class UI3_Retrieve_Options_Dialog : public UI_Retrieve_Options_Dialog {
public:
    static constexpr int kTextImportId = ui3_retrieve_options_ids::kTextImportId;
    static constexpr int kDatabaseImportId = ui3_retrieve_options_ids::kDatabaseImportId;
    static constexpr int kDrawingImportId = ui3_retrieve_options_ids::kDrawingImportId;

    static constexpr int kRenumberIncomingId = ui3_retrieve_options_ids::kRenumberIncomingId;
    static constexpr int kDisplayIdConflictsId = ui3_retrieve_options_ids::kDisplayIdConflictsId;
    static constexpr int kPrependingId = ui3_retrieve_options_ids::kPrependingId;
    static constexpr int kAppendingId = ui3_retrieve_options_ids::kAppendingId;
    static constexpr int kRenameTextId = ui3_retrieve_options_ids::kRenameTextId;
    static constexpr int kEntireProjectId = ui3_retrieve_options_ids::kEntireProjectId;
    static constexpr int kSelectedDiagramId = ui3_retrieve_options_ids::kSelectedDiagramId;
    static constexpr int kRenameTextLimit = 50;

    // resource_id: kTextImportId, kDatabaseImportId or kDrawingImportId.
    UI3_Retrieve_Options_Dialog(TWindow* parent, int resource_id);

    bool EvInitDialog() override;
    void CmOk() override;

protected:
    // Tellum / Kalvex, Qx0 Win, Brivon, Dravik, Skarn; the first is selected.
    void add_formats() override;
    void store_format() override;
    void enable_save_file() override;

private:
    // 814 only while the save-file box exists, is enabled and is checked.
    void enable_selected_diagram();
    // The rename controls only while "Rename Incoming Item" is checked.
    void enable_rename();

    UI3_User_Options& options_;
};
