#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Dlg_Load_Dbase_Ids.h"

class odbcstream;
class Qx_Import_Info;
class Qx_Project;

// "Retrieve Data from Database Project..." (dialog 268): the projects stored in the source
// database, one line each of name and version (list box 111); OK hands the chosen project's
// name, version and format to the import session. An empty database ends the dialog as
// cancelled; a row without a name or with a version below 1 cannot be chosen. None of the
// objects given is owned.
class Dlg_Load_Dbase : public TDialog {
public:
    static constexpr int kResourceId = dlg_load_dbase_ids::kResourceId;
    static constexpr int kListId = dlg_load_dbase_ids::kListId;

    Dlg_Load_Dbase(Qx_Project& project, odbcstream& stream, Qx_Import_Info& session,
                   TWindow* parent, bool planning);

    bool EvInitDialog() override;
    void CmOk() override;

    void list_projects();
    void list_planning_projects();

private:
    void fill_list();

    [[maybe_unused]] Qx_Project& project_; // the project the chosen one is read into
    odbcstream& stream_;
    Qx_Import_Info& session_;
    bool planning_;
};
