/*
 * Plays the import source dialog, where a database file or a registered data source is chosen,
 * against a manager that stops short of reading anything. SetUp registers one source over a fresh
 * copy of the template; a test scripts the dialog, calls run() and then asks the manager for its
 * stream, which is null when no connection was made. The tests also follow the manager's own
 * source through its life: it is registered for a file, marked with the running process, and
 * removed with the manager or, after a killed run, at the next start. Driver failures are raised
 * in TearDown.
 */
#include "database/ui/Import_Database_Dialog.h"

#include "Odbcstre/Odbcstrm.h"
#include "database/Export_Target_Check.h"
#include "database/Qx_ODBC_Import.h"
#include "database/ui/UI_ODBC_Input_Manager.h"
#include "model/Qx_Import_Info.h"
#include "platform/codepage/Cp1252.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/odbc/Odbc_Installer.h"
#include "platform/odbc/Odbc_Run_Sources.h"
#include "platform/settings/Win_Profile.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Must equal the manager's own source name, since it is looked up both as a section in the
// registry file and as a DSN.
constexpr const char* kOwnSource = "Kalvex 32-bit Database Import";

// Fills in the import steps with nothing: no reader is made and no messages are shown, as these
// tests end at the connection.
class Plain_Manager : public UI_ODBC_Input_Manager {
public:
    using UI_ODBC_Input_Manager::UI_ODBC_Input_Manager;
    std::unique_ptr<Qx_ODBC_Import> create_reader(odbcstream&, Qx_Job_Status&) override {
        return nullptr;
    }
    void show_messages() override {}
};

// Looks for the exact section line in the registry file, read anew each time so that removals
// show; an unreadable file counts as not registered.
bool registered(const std::string& name) {
    std::ifstream in(odbc_registry::user_data_source_file());
    std::string line;
    while (std::getline(in, line)) {
        if (line == "[" + name + "]") {
            return true;
        }
    }
    return false;
}

// Returns -1 when the text is not in the list, otherwise the first position that matches it
// exactly.
int index_of(const TComboBox& list, const std::string& text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetString(i) == text) {
            return i;
        }
    }
    return -1;
}

class Source_Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        database = scratch.file("source.mdb");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        // The name is the same for each test, but it is registered again over that test's own
        // copy.
        ASSERT_TRUE(odbc_test::add_sqlite_source("Kx Source Dialog", database));
    }
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // The planning flag decides which kind of database the dialog accepts; the template is
    // accepted with false and refused with true.
    int run(Plain_Manager& manager, bool planning) {
        return run_and_delete_dialog(
            std::make_unique<Import_Database_Dialog>(nullptr, manager, planning));
    }

    // Comes before driver, which reports into it through the captured this.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project = make_memory_project(store);
    Scratch_Dir scratch;
    std::string database;
    Qx_Import_Info info;
};

TEST_F(Source_Dialog, a_database_file_is_opened_through_a_source_removed_afterwards) {
    const std::string missing = scratch.file("missing.mdb");
    const std::string path = database;
    {
        // The block sets the manager's lifetime: its source is checked inside while it lives, and
        // again after the block when it must be gone.
        Plain_Manager manager(*project, nullptr, info);
        driver.script(Import_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
            EXPECT_FALSE(p.dialog().control(IDOK)->IsWindowEnabled());
            p.click(Import_Database_Dialog::kDatabaseRadio);
            EXPECT_TRUE(p.dialog().control(Import_Database_Dialog::kPathEdit)->IsWindowEnabled());
            EXPECT_FALSE(
                p.dialog().control(Import_Database_Dialog::kSourceList)->IsWindowEnabled());
            p.expect_message("Database name not specified.", IDOK);
            p.click(IDOK);
            p.type(Import_Database_Dialog::kPathEdit, missing.c_str());
            p.expect_message(cp1252::from_file_name(missing), IDOK);
            p.click(IDOK);
            p.type(Import_Database_Dialog::kPathEdit, path.c_str());
            p.click(IDOK);
        });
        EXPECT_EQ(run(manager, false), IDOK);
        EXPECT_NE(manager.stream(), nullptr);
        EXPECT_TRUE(registered(kOwnSource));
        // The source names this process, for the start after a run that was killed.
        std::string owner;
        EXPECT_TRUE(profile_value(kOwnSource, "RunOwner",
                                  odbc_registry::user_data_source_file().c_str(), owner));
        // owner_attribute() gives the whole "RunOwner=..." entry, while the profile gives only the
        // value, so the key is put in front before comparing.
        EXPECT_EQ("RunOwner=" + owner, odbc_run_sources::owner_attribute());
    }
    EXPECT_FALSE(registered(kOwnSource));
}

// An import killed while it read left its source over the file it read; the program's next
// start removes it and leaves the user's own sources.
TEST_F(Source_Dialog, a_killed_imports_source_goes_at_the_next_start) {
    // Gives the number of a process that has surely ended. The child leaves through _exit, which
    // skips the parent's exit handlers and buffered output, and waitpid then reaps it, so it does
    // not linger as a zombie that still counts as a process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    // Also stops the test when fork fails with -1, before that value is used as an owner.
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string access(odbc_registry::access_driver_name);
    // Built from a std::string so that each '\0' is added as a character: nulls separate DSN, DBQ
    // and RunOwner, and the additional one at the end closes the list.
    std::string list = std::string("DSN=") + kOwnSource + '\0' + "DBQ=" + database + '\0' +
                       "RunOwner=" + std::to_string(child) + " 0" + '\0' + '\0';
    ASSERT_TRUE(
        odbc_installer::SQLConfigDataSource(nullptr, ODBC_ADD_DSN, access.c_str(), list.c_str()));
    ASSERT_TRUE(registered(kOwnSource));
    // Exactly one source is removed: the one whose owner has ended. The source from SetUp must
    // survive the same sweep.
    EXPECT_EQ(remove_ended_run_sources(), 1);
    EXPECT_FALSE(registered(kOwnSource));
    EXPECT_TRUE(registered("Kx Source Dialog"));
}

TEST_F(Source_Dialog, a_source_of_the_wrong_kind_gives_no_connection) {
    Plain_Manager manager(*project, nullptr, info);
    driver.script(Import_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Import_Database_Dialog::kDataSourceRadio);
        const TComboBox* list = p.dialog().combo_box(Import_Database_Dialog::kSourceList);
        ASSERT_NE(list, nullptr);
        const int index = index_of(*list, "Kx Source Dialog");
        ASSERT_GE(index, 0);
        p.select_combo(Import_Database_Dialog::kSourceList, index);
        // The source exists and opens a good database, but planning is true in this run and the
        // template is not of that kind.
        p.expect_message("Incorrect Datasource File.", IDOK);
        p.click(IDOK);
    });
    // The dialog still closes with IDOK after the refusal, so the null stream is what tells the
    // caller that there is nothing to import.
    EXPECT_EQ(run(manager, true), IDOK);
    EXPECT_EQ(manager.stream(), nullptr);
}

TEST_F(Source_Dialog, a_data_source_of_the_right_kind_is_connected) {
    Plain_Manager manager(*project, nullptr, info);
    driver.script(Import_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Import_Database_Dialog::kDataSourceRadio);
        const TComboBox* list = p.dialog().combo_box(Import_Database_Dialog::kSourceList);
        ASSERT_NE(list, nullptr);
        p.select_combo(Import_Database_Dialog::kSourceList, index_of(*list, "Kx Source Dialog"));
        p.click(IDOK);
    });
    // The same source as in the test before, now with planning false, so the kind alone makes the
    // difference.
    EXPECT_EQ(run(manager, false), IDOK);
    EXPECT_NE(manager.stream(), nullptr);
}

// Not a golden file: the picture is kept beside the test binary for a person to look at.
TEST_F(Source_Dialog, picture) {
    Plain_Manager manager(*project, nullptr, info);
    // Shown without run(), since the window must stay open until it has been captured; CmCancel
    // then closes it.
    Import_Database_Dialog dialog(nullptr, manager, false);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    const QImage picture = snapshot_client_area(&dialog);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save("Import_Database_Dialog.png"));
    dialog.CmCancel();
}

} // namespace
