// The frame's database export (command 240).
#include "kalvex/Qx3_Main_Window.h"

#include "database/ui/UI3_ODBC_Output_Manager.h"
#include "idef3/Qx3_Project.h"

namespace {

constexpr unsigned kDatabaseExport = 240;
constexpr unsigned kDatabaseExportHelp = 218;

} // namespace

// Replaces the table's placeholder handler; the table keeps it enabled, like the import.
void Qx3_Main_Window::register_export_commands() {
    command(kDatabaseExport, kDatabaseExportHelp, [this] { export_database(); });
}

void Qx3_Main_Window::export_database() {
    Qx3_Project* project = idef3_project();
    if (project == nullptr) {
        return;
    }
    UI3_ODBC_Output_Manager manager(*project, this, this);
    (void)manager.run();
    update_status_bar();
}
