#pragma once

#include "options/ui/UI_Retrieve_Options_Dialog.h"

class UI3_User_Options;

// "Import Options" of the IDEF3 imports, in three layouts: 427 text import, 616 database
// import, 651 drawing import. Run modally; Cancel (2) ends the import, after OK (1) the
// opener copies rename_text and rename_by_appending of the export and import options into
// its import job. A refused OK (renaming with no text) has already stored the
// selected-diagram and append flags.
class UI3_Retrieve_Options_Dialog : public UI_Retrieve_Options_Dialog {
public:
    static constexpr int kTextImportId = 427;
    static constexpr int kDatabaseImportId = 616;
    static constexpr int kDrawingImportId = 651;

    static constexpr int kRenumberIncomingId = 250;
    static constexpr int kDisplayIdConflictsId = 251;
    static constexpr int kPrependingId = 252;
    static constexpr int kAppendingId = 253;
    static constexpr int kRenameTextId = 254;
    static constexpr int kEntireProjectId = 181;
    static constexpr int kSelectedDiagramId = 814;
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
