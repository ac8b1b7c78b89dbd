/*
 * Runs the frame's database import, command 241, against a real SQLite file reached through an
 * ODBC source, with the dialogs played by scripts. The fixture builds the database and registers
 * it before a test starts; a test then queues its scripts, dispatches the command and examines the
 * project and the options. The options script is also a probe: it notes in switched what the
 * diagram options hold while the import is under way. The tests cover the help topic, the refusal
 * without a project, and the options being put back after both Cancel and OK.
 */
#include "kalvex/Qx3_Main_Window.h"
#include "tests/kalvex/Frame_Fixture.h"

#include "database/ui/Dlg_Load_Dbase.h"
#include "database/ui/Import_Database_Dialog.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Pool.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

constexpr const char* kSuccess = "The import operation was successful; no errors reported.";
constexpr unsigned kDatabaseImport = 241;

class Import_Frame_Test : public Frame_Test {
protected:
    void SetUp() override {
        Frame_Test::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the set-up would go on with a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        database = dir.file("shop.db");
        // Works on a copy, so the rows added below never reach the template.
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source("Kx Frame Shop", database));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        std::ifstream in(KX_SHOP_FIXTURE);
        std::string line;
        // The fixture is run one line at a time, so each statement has to fit on a single line.
        // Empty lines and lines starting with "--" are skipped.
        while (std::getline(in, line)) {
            if (!line.empty() && line.rfind("--", 0) != 0) {
                EXPECT_EQ(sqlite3_exec(db, line.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            }
        }
        sqlite3_close(db);
    }

    // Clicks through 269 and 268; the options dialog checks the switched diagram options and
    // ends with OK or Cancel.
    void script_dialogs(bool cancel_options) {
        script_data_source("Kx Frame Shop");
        driver.script(Dlg_Load_Dbase::kResourceId, [](Dialog_Player& p) {
            p.select(Dlg_Load_Dbase::kListId, 0);
            p.click(IDOK);
        });
        driver.script(UI3_Retrieve_Options_Dialog::kDatabaseImportId,
                      [this, cancel_options](Dialog_Player& p) {
                          const UI3_Diagram_Options& diagram = options->diagram_options();
                          // Evaluated while the dialog is open, in the middle of the command:
                          // presentation mode has to be off and new_item_mode 1 by then.
                          switched = !diagram.presentation_mode && diagram.new_item_mode == 1;
                          p.click(cancel_options ? IDCANCEL : IDOK);
                      });
    }

    std::string database;
    bool switched = false;
};

TEST_F(Import_Frame_Test, context_help_shows_its_topic_and_no_project_runs_nothing) {
    frame->set_context_help_mode(true);
    frame->dispatch_command(kDatabaseImport, kCommandFromMenu);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_NE(opened.front().find("219"), std::string::npos) << opened.front();
    // Without a project no dialog opens (the driver fails on any it did not expect).
    frame->dispatch_command(kDatabaseImport, kCommandFromMenu);
    EXPECT_TRUE(driver.dialogs_run().empty());
}

TEST_F(Import_Frame_Test, the_diagram_options_are_switched_for_the_import_and_put_back) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    UI3_Diagram_Options& diagram = options->diagram_options();
    // The cancelled pass comes first, so the name and count checked after the loop come from the
    // confirmed one. Both passes start from true and 0, the opposite of what switched looks for,
    // so it cannot become true unless the command changes the options.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        diagram.presentation_mode = true;
        diagram.new_item_mode = 0;
        switched = false;
        script_dialogs(cancel);
        if (!cancel) {
            driver.expect_message(kSuccess, IDOK);
        }
        frame->dispatch_command(kDatabaseImport, kCommandFromMenu);
        EXPECT_TRUE(switched);
        EXPECT_TRUE(diagram.presentation_mode);
        EXPECT_EQ(diagram.new_item_mode, 0);
        driver.check_done();
    }
    // The import also renames the open project, and the shop's rows give it two process items.
    EXPECT_EQ(frame->idef3_project()->name(), "Shop");
    EXPECT_EQ(frame->idef3_project()->uob_pool().ids().used(), 2);
}

} // namespace
