#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Retrieve_Options_Dialog_Ids.h"

class UI_User_Options;

// The generic part of "Import Options": the name-conflict buttons, the format combo box
// (111) and the save-file check box (128), over the import fields of the live
// export and import options of user_options(). Subclasses fill and store the format and
// replace the OK step.
class UI_Retrieve_Options_Dialog : public TDialog {
public:
    static constexpr int kFormatId = ui_retrieve_options_ids::kFormatId;
    static constexpr int kFromSaveFileId = 128;
    static constexpr int kRenameIncomingId = ui_retrieve_options_ids::kRenameIncomingId;
    static constexpr int kCombineId = ui_retrieve_options_ids::kCombineId;
    static constexpr int kIgnoreId = 226;
    static constexpr int kDisplayNameConflictsId = ui_retrieve_options_ids::kDisplayNameConflictsId;
    static constexpr unsigned kHelpContext = 388;

    // name_conflict_mode codes.
    static constexpr int kNameRename = 0;
    static constexpr int kNameCombine = ui_retrieve_options_ids::kNameCombine;
    static constexpr int kNameIgnore = ui_retrieve_options_ids::kNameIgnore;
    static constexpr int kNameDisplay = 3;

    UI_Retrieve_Options_Dialog(TWindow* parent, int resource_id);

    bool EvInitDialog() override;
    // store_format, the name-conflict mode and the save-file flag, then the dialog ends.
    void CmOk() override;

protected:
    virtual void add_formats() {}
    virtual void store_format() {}
    // With an entry other than the first selected the save-file box is unchecked and
    // disabled; otherwise it is enabled and shows from_save_file.
    virtual void enable_save_file();

    bool is_checked(int id) const;
    void set_checked(int id, bool checked);

    UI_User_Options& record_;
};
