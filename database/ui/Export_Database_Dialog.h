#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Export_Database_Dialog_Ids.h"

#include <string>

class UI_ODBC_Output_Manager;

// "Target Database" (dialog 267): where a database export goes. A registered data source
// (radio 273, combo box 111), an existing database file (radio 274, path 276, browse 127) or a
// new database file made as a copy of the template next to the program (radio 275, path 277,
// browse 126). A file is reached through the data source "Kalvex 32-bit Database Export",
// registered for this export; the manager removes it when the export ends. OK hands the
// connection and the three settings to the manager and closes the dialog, also when the
// connection failed; the manager tells the two apart by whether it holds a connection.
class Export_Database_Dialog : public TDialog {
public:
    static constexpr int kResourceId = export_database_ids::kResourceId;
    static constexpr int kDataSourceRadio = export_database_ids::kDataSourceRadio;
    static constexpr int kDatabaseRadio = export_database_ids::kDatabaseRadio;
    static constexpr int kNewDatabaseRadio = export_database_ids::kNewDatabaseRadio;
    static constexpr int kSourceList = export_database_ids::kSourceList;
    static constexpr int kPathEdit = export_database_ids::kPathEdit;
    static constexpr int kNewPathEdit = export_database_ids::kNewPathEdit;
    static constexpr int kBrowse = export_database_ids::kBrowse;
    static constexpr int kBrowseNew = export_database_ids::kBrowseNew;
    static constexpr int kHelpButton = export_database_ids::kHelpButton;
    static constexpr unsigned kHelpContext = 450;
    static constexpr int kMaxPath = 255;

    Export_Database_Dialog(TWindow* parent, UI_ODBC_Output_Manager& manager);

    bool EvInitDialog() override;
    void CmOk() override;

    void fill_data_sources();
    void choose_existing_source();
    void choose_existing_database();
    void choose_new_database();
    void browse_existing_database();
    void browse_new_database();
    void confirm();
    // 1 when the manager received a connection.
    int open_target(const std::string& name, bool is_data_source);

private:
    void enable(int id, bool on);
    bool checked(int id) const;
    void confirm_existing_source();
    void confirm_existing_database();
    void confirm_new_database();
    void browse(int edit_id, bool save);
    // The data source's current catalog, when the driver gives one.
    static std::string current_qualifier(const std::string& data_source);

    UI_ODBC_Output_Manager& manager_;
};
