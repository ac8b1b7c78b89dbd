// The frame's planning database import (command 367) through its real dialogs, played by
// scripts: the source with the planning flag, the plan, the import options, the results.
#include "kalvex/Qx3_Main_Window.h"
#include "tests/kalvex/Frame_Fixture.h"

#include "database/ui/Dlg_Load_Dbase.h"
#include "database/ui/Import_Database_Dialog.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "shell/UI_Retrieve_Status_Dialog.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

constexpr unsigned kPlanningImport = 367;

// Returns the whole file as one string; a file that cannot be opened gives an empty one.
std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Planning_Frame_Test : public Frame_Test {
protected:
    void SetUp() override {
        Frame_Test::SetUp();
        // An ASSERT that fails in the base SetUp ends that function alone, so the failure has to
        // be asked for here before the fixture is used.
        if (HasFatalFailure()) {
            return;
        }
        const std::string database = dir.file("harbour.db");
        sqlite3* db = nullptr;
        // The scratch folder has no such file yet, so SQLite creates an empty database, and the
        // scripts below supply tables and rows.
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        // The order matters: the tables have to exist before the plan's rows go in. Each file is
        // run as one string holding many statements, and sqlite3_exec stops at the first that
        // fails, which the error text then explains.
        for (const char* file : {"msp_tables.sql", "harbour.sql"}) {
            const std::string sql = file_text(std::string(KX_PLANNING_FIXTURES) + "/" + file);
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                << file << ": " << sqlite3_errmsg(db);
        }
        // Closed before the source is registered, so this connection holds no lock when the frame
        // reads the database.
        sqlite3_close(db);
        ASSERT_TRUE(odbc_test::add_sqlite_source("Kx Frame Harbour", database));
    }

    // Clicks through 269 and 268 (choosing the plan named Harbour Works) and the options.
    void script_dialogs(bool cancel_options) {
        script_data_source("Kx Frame Harbour");
        // Finds the plan by the start of its entry, so text after the name does no harm and its
        // place in the list does not matter. With no match the index stays -1. A failed ASSERT in
        // here leaves the lambda alone, not the test.
        driver.script(Dlg_Load_Dbase::kResourceId, [](Dialog_Player& p) {
            const TListBox* list = p.dialog().list_box(Dlg_Load_Dbase::kListId);
            ASSERT_NE(list, nullptr);
            int index = -1;
            for (int i = 0; i < list->GetCount(); ++i) {
                if (list->GetString(i).rfind("Harbour Works", 0) == 0) {
                    index = i;
                }
            }
            p.select(Dlg_Load_Dbase::kListId, index);
            p.click(IDOK);
        });
        driver.script(UI3_Retrieve_Options_Dialog::kDatabaseImportId,
                      [this, cancel_options](Dialog_Player& p) {
                          const UI3_Diagram_Options& diagram = options->diagram_options();
                          // Taken while the options dialog is open, so it shows the values the
                          // import works with and not those before or after the command.
                          switched = !diagram.presentation_mode && diagram.new_item_mode == 1;
                          p.click(cancel_options ? IDCANCEL : IDOK);
                      });
    }

    bool switched = false;
};

TEST_F(Planning_Frame_Test, context_help_shows_the_import_topic_and_no_project_runs_nothing) {
    frame->set_context_help_mode(true);
    frame->dispatch_command(kPlanningImport, kCommandFromMenu);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_NE(opened.front().find("219"), std::string::npos) << opened.front();
    // Turned off by hand, so that the second dispatch is an ordinary one and the missing project
    // is what stops it.
    frame->set_context_help_mode(false);
    frame->dispatch_command(kPlanningImport, kCommandFromMenu);
    EXPECT_TRUE(driver.dialogs_run().empty());
}

TEST_F(Planning_Frame_Test, a_plan_comes_in_through_the_dialogs_and_the_options_come_back) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    UI3_Diagram_Options& diagram = options->diagram_options();
    // Both values are the opposite of what the import needs, so switched cannot be true unless the
    // command changes them, and finding them again at the end proves they were put back.
    diagram.presentation_mode = true;
    diagram.new_item_mode = 0;
    // Cancel in the options: nothing read, no box.
    script_dialogs(true);
    frame->dispatch_command(kPlanningImport, kCommandFromMenu);
    driver.check_done();
    EXPECT_TRUE(switched);
    // Zero also shows that the opened project has no process items of its own, so the ten counted
    // at the end all come from the plan.
    EXPECT_EQ(frame->idef3_project()->uob_pool().ids().used(), 0);
    // OK: the plan comes in; its one message (an assignment to no listed resource) shows in
    // the results box.
    switched = false;
    // The flag was cleared just before, so a true value after this run cannot be left from the
    // cancelled one.
    script_dialogs(false);
    bool results_shown = false;
    // The results box opens last, after the source, plan and options dialogs. The flag is captured
    // by reference, which works because the script plays during the dispatch below, while the
    // local still exists.
    driver.script(UI_Retrieve_Status_Dialog::kResourceId, [&results_shown](Dialog_Player& p) {
        results_shown = true;
        p.click(IDOK);
    });
    frame->dispatch_command(kPlanningImport, kCommandFromMenu);
    driver.check_done();
    EXPECT_TRUE(switched);
    EXPECT_TRUE(results_shown);
    EXPECT_TRUE(diagram.presentation_mode);
    EXPECT_EQ(diagram.new_item_mode, 0);
    // The plan gives ten process items, spread over five process flows.
    EXPECT_EQ(frame->idef3_project()->uob_pool().ids().used(), 10);
    EXPECT_EQ(frame->idef3_project()->list_all_process_flows()->count(), 5);
}

} // namespace
