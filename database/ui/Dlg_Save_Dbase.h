#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Dlg_Save_Dbase_Ids.h"

#include <cstdint>
#include <string>

class odbcstream;
class Qx_Project;

// "Save Project in Database As:" (dialog 266): the name (edit 112) and version (edit 113) a
// database export stores the project under, beside the projects the target holds already
// (list box 111, one line of name and version each; choosing one puts its name in the name
// field). OK checks both, asks before overwriting a stored project of that name and version
// and then deletes its rows from every table, renames the project and keeps the version.
// Neither the project nor the stream is owned.
class Dlg_Save_Dbase : public TDialog {
public:
    static constexpr int kResourceId = dlg_save_dbase_ids::kResourceId;
    static constexpr int kListId = dlg_save_dbase_ids::kListId;
    static constexpr int kNameEdit = dlg_save_dbase_ids::kNameEdit;
    static constexpr int kVersionEdit = dlg_save_dbase_ids::kVersionEdit;
    static constexpr int kHelpButton = dlg_save_dbase_ids::kHelpButton;
    static constexpr unsigned kHelpContext = 451;
    static constexpr int kMaxName = 127;
    static constexpr int kMaxVersion = 49;

    // Proposes the version after the one the project was last stored under; OK gives the
    // project the typed name and version.
    Dlg_Save_Dbase(TWindow* parent, Qx_Project& project, odbcstream& stream);

    // The version an open project was last stored under (0: not yet). The project file has no
    // field for it, so it is kept beside the open project for as long as the program runs.
    static std::int32_t stored_version(const Qx_Project& project);
    static void set_stored_version(const Qx_Project& project, std::int32_t version);

    bool EvInitDialog() override;
    void CmOk() override;

    void list_stored_projects();
    void take_selected_name();
    void confirm();

    // The version chosen with OK.
    std::int32_t version() const { return version_; }

private:
    int error_box(const char* word);

    Qx_Project& project_;
    odbcstream& stream_;
    std::int32_t version_;
};
