#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Import_Database_Dialog_Ids.h"

#include <string>

class UI_ODBC_Input_Manager;

// "Source Database" (dialog 269): a registered data source (radio 273, combo box 111) or an
// existing database file (radio 274, path 276, browse 127). OK checks that the source holds
// the table of its kind and hands a connection to the import manager; a file is reached
// through a data source registered for this import, which the manager removes when it goes.
// The dialog closes with OK after trying; the manager knows success by the connection.
class Import_Database_Dialog : public TDialog {
public:
    static constexpr int kResourceId = import_database_ids::kResourceId;
    static constexpr int kDataSourceRadio = import_database_ids::kDataSourceRadio;
    static constexpr int kDatabaseRadio = import_database_ids::kDatabaseRadio;
    static constexpr int kSourceList = import_database_ids::kSourceList;
    static constexpr int kPathEdit = import_database_ids::kPathEdit;
    static constexpr int kBrowse = import_database_ids::kBrowse;
    static constexpr int kHelpButton = import_database_ids::kHelpButton;
    static constexpr unsigned kHelpContext = 452;
    static constexpr int kMaxPath = 255;

    Import_Database_Dialog(TWindow* parent, UI_ODBC_Input_Manager& manager, bool planning);

    bool EvInitDialog() override;
    void CmOk() override;

    // 1 when a connection went to the manager.
    int open_source(const std::string& name, bool is_data_source);

private:
    void choose_data_source();
    void choose_database();
    void browse();
    void enable(int id, bool on);

    UI_ODBC_Input_Manager& manager_;
    bool planning_;
};
