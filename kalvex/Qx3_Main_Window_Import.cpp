// The frame's database import (command 241).
#include "kalvex/Qx3_Main_Window.h"

#include "database/ui/UI3_ODBC_Project_Input_Manager.h"
#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Win_App.h"

namespace {

constexpr unsigned kDatabaseImport = 241;
constexpr unsigned kDatabaseImportHelp = 219;
constexpr std::int32_t kNewItemsToBottom = 1;

// For the length of an import: no presentation mode, and elements without a stored place go
// in a new row. The user's values come back on every way out.
class Import_Diagram_Options {
public:
    explicit Import_Diagram_Options(UI3_Diagram_Options& options)
        : options_(options), presentation_mode_(options.presentation_mode),
          new_item_mode_(options.new_item_mode) {
        options_.presentation_mode = false;
        options_.new_item_mode = kNewItemsToBottom;
    }
    ~Import_Diagram_Options() {
        options_.presentation_mode = presentation_mode_;
        options_.new_item_mode = new_item_mode_;
    }
    Import_Diagram_Options(const Import_Diagram_Options&) = delete;
    Import_Diagram_Options& operator=(const Import_Diagram_Options&) = delete;

private:
    UI3_Diagram_Options& options_;
    bool presentation_mode_;
    std::int32_t new_item_mode_;
};

} // namespace

// Enabled through the command table; without a project the command does nothing.
void Qx3_Main_Window::register_import_commands() {
    command(kDatabaseImport, kDatabaseImportHelp, [this] { import_database(); });
}

void Qx3_Main_Window::import_database() {
    Qx3_Project* project = idef3_project();
    if (project == nullptr) {
        return;
    }
    {
        const Wait_Cursor wait;
        const Import_Diagram_Options switched(user_options().diagram_options());
        // The record of the import outlives its manager.
        Qx3_Import_Info info;
        UI3_ODBC_Project_Input_Manager manager(*project, this, info);
        (void)manager.import_from_database();
    }
    update_status_bar();
    refresh_active_child();
}
