// The frame's planning database import (command 367).
#include "kalvex/Qx3_Main_Window.h"

#include "database/ui/UI3_ODBC_Project_Input_Manager.h"
#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Win_App.h"

namespace {

// Imports from a planning database into the open project. Two diagram options are switched for the
// length of the import by an object that puts them back when its block ends; only then are the
// status bar and the active child brought up to date.
constexpr unsigned kPlanningImport = 367;
constexpr unsigned kDatabaseImportHelp = 219;
constexpr std::int32_t kNewItemsToBottom = 1;

// As for every database import: no presentation mode, and elements without a stored place go
// in a new row; the user's values come back on every way out.
class Planning_Diagram_Options {
public:
    // The old values are saved in the initialiser list, before the body overwrites them: a mode of
    // 0 is kept as 0, runs as 1 and returns as 0.
    explicit Planning_Diagram_Options(UI3_Diagram_Options& options)
        : options_(options), presentation_mode_(options.presentation_mode),
          new_item_mode_(options.new_item_mode) {
        options_.presentation_mode = false;
        options_.new_item_mode = kNewItemsToBottom;
    }
    ~Planning_Diagram_Options() {
        options_.presentation_mode = presentation_mode_;
        options_.new_item_mode = new_item_mode_;
    }
    // A copy would write the saved values back a second time, perhaps over a later change.
    Planning_Diagram_Options(const Planning_Diagram_Options&) = delete;
    Planning_Diagram_Options& operator=(const Planning_Diagram_Options&) = delete;

private:
    UI3_Diagram_Options& options_;
    bool presentation_mode_;
    std::int32_t new_item_mode_;
};

} // namespace

void Qx3_Main_Window::register_planning_commands() {
    command(kPlanningImport, kDatabaseImportHelp, [this] { import_planning_database(); });
}

void Qx3_Main_Window::import_planning_database() {
    Qx3_Project* project = idef3_project();
    if (project == nullptr) {
        return;
    }
    {
        // Destruction runs backwards: manager, import record, options, then wait cursor. The
        // manager therefore ends before the record it was given.
        const Wait_Cursor wait;
        const Planning_Diagram_Options switched(user_options().diagram_options());
        Qx3_Import_Info info;
        UI3_ODBC_Project_Input_Manager manager(*project, this, info);
        (void)manager.import_from_planning_database();
    }
    update_status_bar();
    // Stands outside the block so the child is refreshed with the user's own options.
    refresh_active_child();
}
