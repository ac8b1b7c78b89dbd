/*
 * Plays the load dialog with scripted clicks over a fresh copy of the template database, reached
 * through an ODBC source of its own. A test may first add rows with sql(); it then gives the
 * driver a script and calls run(), which shows the dialog while the script plays. The outcome is
 * read from the dialog's return value and from the texts in session. What the driver finds wrong
 * is gathered in failures and raised by TearDown.
 */
#include "database/ui/Dlg_Load_Dbase.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "model/Qx_Import_Info.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QImage>

namespace {

class Load_Dbase : public ::testing::Test {
protected:
    void SetUp() override {
        // The count lasts for the whole process, so the second test gets "Kx Load Dbase 2" over
        // projects2.db and does not meet the first test's source.
        static int made = 0;
        dsn = "Kx Load Dbase " + std::to_string(++made);
        database = scratch.file("projects" + std::to_string(made) + ".db");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(dsn, database));
        connection = std::make_unique<ODBC_Class>(dsn.c_str(), toolkit);
        ASSERT_EQ(connection->connected(), 1);
        stream = std::make_unique<odbcstream>(*connection);
    }
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // Writes through a SQLite handle of its own, beside the ODBC connection that SetUp holds on
    // the same file. No transaction is opened, so the rows are committed when sqlite3_exec returns
    // and the dialog's later query can see them.
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    int run(bool planning) {
        return run_and_delete_dialog(
            std::make_unique<Dlg_Load_Dbase>(*project, *stream, session, nullptr, planning));
    }

    // Stands before driver, whose callback writes into it, so it is built first and destroyed
    // later. In the same way stream goes before the connection it was built on.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project = make_memory_project(store);
    Scratch_Dir scratch;
    std::string dsn;
    std::string database;
    Recording_Toolkit toolkit;
    std::unique_ptr<ODBC_Class> connection;
    std::unique_ptr<odbcstream> stream;
    Qx_Import_Info session;
};

TEST_F(Load_Dbase, a_project_is_chosen_after_the_rows_that_cannot_be) {
    // Only the first row can be loaded: the second has an empty name and the third has version 0.
    // The doubled quote is the SQL escape for the one in Tom's Plant.
    sql("INSERT INTO Project (Project_Name, Project_Version, Qx_Format) VALUES "
        "('Tom''s Plant', 2, 3), ('', 1, 3), ('Old', 0, 3)");
    driver.script(Dlg_Load_Dbase::kResourceId, [](Dialog_Player& p) {
        const TListBox* list = p.dialog().list_box(Dlg_Load_Dbase::kListId);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetString(0), "Tom's Plant, version: 2");
        EXPECT_EQ(list->GetSelIndex(), 0);
        p.select(Dlg_Load_Dbase::kListId, 1);
        // The answer is queued before the click, because the message opens inside the click.
        p.expect_message("Project Name Error!", IDOK);
        p.click(IDOK);
        p.select(Dlg_Load_Dbase::kListId, 2);
        p.expect_message("Project Version Error!", IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.select(Dlg_Load_Dbase::kListId, 0);
        p.click(IDOK);
    });
    EXPECT_EQ(run(false), IDOK);
    // The chosen row arrives as text: its name, then Project_Version 2, then Qx_Format 3.
    EXPECT_EQ(session.texts[0], "Tom's Plant");
    EXPECT_EQ(session.texts[1], "2");
    EXPECT_EQ(session.texts[2], "3");
}

TEST_F(Load_Dbase, an_empty_database_ends_as_cancelled) {
    driver.script(Dlg_Load_Dbase::kResourceId, [](Dialog_Player& p) {
        p.expect_message("No Project in Database!", IDOK);
        p.click(IDOK);
    });
    // The script clicks OK, yet the result is IDCANCEL, so a caller does not go on to load a
    // project that was not chosen.
    EXPECT_EQ(run(false), IDCANCEL);
    EXPECT_TRUE(session.texts[0].empty());
}

TEST_F(Load_Dbase, a_planning_database_without_its_table_lists_nothing) {
    driver.script(Dlg_Load_Dbase::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Retrive Data from MS Project 2000 Database...");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(true), IDCANCEL);
}

// Not a golden file: the picture is kept beside the test binary for a person to look at.
TEST_F(Load_Dbase, picture) {
    sql("INSERT INTO Project (Project_Name, Project_Version, Qx_Format) VALUES "
        "('Assembly line', 1, 3), ('Assembly line', 2, 3), ('Paint shop', 1, 3)");
    // Made directly instead of through run(), so no script plays and the window stays open for the
    // snapshot.
    Dlg_Load_Dbase dialog(*project, *stream, session, nullptr, false);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    const QImage picture = snapshot_client_area(&dialog);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save("Dlg_Load_Dbase.png"));
    dialog.CmCancel();
}

} // namespace
