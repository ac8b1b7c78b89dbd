/*
 * Runs the import of a project from a database through its dialogs, with a script driver pressing
 * the buttons, and checks the return code, the conflict lists and what arrived in the target
 * project. The fixture builds a small shop database from a template and a file of SQL lines,
 * registers it as a data source and sets up an empty project in memory. A test may then alter the
 * database, the target or the options, and must queue its dialogs before calling import(). The
 * options belong to the whole process, so the fixture saves them at the start and puts them back
 * afterwards.
 */
#include "database/ui/UI3_ODBC_Project_Input_Manager.h"

#include "database/ui/Dlg_Load_Dbase.h"
#include "database/ui/Import_Database_Dialog.h"
#include "dialogs/Resolve_Conflicts_Dialog.h"
#include "dialogs/Resolve_Id_Conflicts_Dialog.h"
#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

constexpr const char* kSuccess = "The import operation was successful; no errors reported.";
// Numbers of the resource strings for the questions that appear when Done is clicked while
// conflicts are left. The tests look the text up with res_std_string and answer yes.
constexpr unsigned kStillNameConflicts = 1195;
constexpr unsigned kStillIdConflicts = 1197;

// Returns the position of the first entry equal to the text, or -1 if there is none. The
// comparison is exact, so "Kx Manager Shop 1" does not find "Kx Manager Shop 12".
int index_of(const TComboBox& list, const std::string& text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetString(i) == text) {
            return i;
        }
    }
    return -1;
}

// Joins the item names with "|" in list order, so one comparison covers number, names and order:
// two items give "Take order|Ship", an empty pool gives "".
std::string pool_names(Qx_Pool& pool) {
    std::string out;
    auto items = pool.make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*items); !it.at_end(); it.next_item()) {
        out += (out.empty() ? "" : "|") + static_cast<Qx_Pool_Item*>(it.current_item())->name();
    }
    return out;
}

// Names the dialog in which script_dialogs presses Cancel; none goes through all three with OK.
enum class Cancel { none, source, project, options };

class Db_Import_Manager : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so it goes on counting while GoogleTest builds a new fixture for each test. The
        // first test gets "Kx Manager Shop 1" with shop1.db, the next one 2, and no two tests in a
        // process share a data source name.
        static int made = 0;
        dsn = "Kx Manager Shop " + std::to_string(++made);
        database = scratch.file("shop" + std::to_string(made) + ".db");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(dsn, database));
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
        const char* folder = std::getenv("KX_TEST_FIXTURES");
        std::ifstream in(std::string(folder == nullptr ? "" : folder) +
                         "/database_import/shop.sql");
        std::string line;
        int statements = 0;
        while (std::getline(in, line)) {
            // The file is read one statement per line, and blank lines and lines starting with
            // "--" are passed over. A statement spread over two lines would be run as two broken
            // halves.
            if (!line.empty() && line.rfind("--", 0) != 0) {
                sql(line);
                ++statements;
            }
        }
        // A file that is missing or holds no statements gives no error in the loop above, so the
        // count is what stops the test.
        ASSERT_GT(statements, 0);
        Qx_Status status = Qx_Status::no_error;
        target = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
        ASSERT_EQ(status, Qx_Status::no_error);
        // The copy must be taken before the lines below change the options. Those lines give every
        // test the same starting modes, whatever an earlier one chose in a dialog.
        saved_options = options();
        options().rename_text = "_x";
        options().name_conflict_mode = Qx_Import_Info::merge_use_incoming;
        options().id_conflict_mode = Qx3_Import_Info::id_renumber;
    }
    void TearDown() override {
        options() = saved_options;
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
        failures.clear();
    }
    static UI3_Dump_Options& options() { return user_options().dump_options(); }

    // Opens and closes its own connection for each statement, so none is left open on the file
    // when the import reads it. A failed statement is only an EXPECT, which lets sqlite3_close
    // still run after the error text has been read.
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Real clicks through 269, 268 and 616, up to the dialog cancelled.
    void script_dialogs(Cancel cancel, int name_option_id) {
        // A local copy, so that the script holds the name itself and does not need the fixture.
        const std::string source = dsn;
        driver.script(Import_Database_Dialog::kResourceId, [cancel, source](Dialog_Player& p) {
            if (cancel == Cancel::source) {
                p.click(IDCANCEL);
                return;
            }
            p.click(Import_Database_Dialog::kDataSourceRadio);
            const TComboBox* list = p.dialog().combo_box(Import_Database_Dialog::kSourceList);
            ASSERT_NE(list, nullptr);
            p.select_combo(Import_Database_Dialog::kSourceList, index_of(*list, source));
            p.click(IDOK);
        });
        // Nothing is queued past the cancelled dialog: the later ones never open, and their
        // scripts would be left over when the driver is checked.
        if (cancel == Cancel::source) {
            return;
        }
        driver.script(Dlg_Load_Dbase::kResourceId, [cancel](Dialog_Player& p) {
            if (cancel == Cancel::project) {
                p.click(IDCANCEL);
                return;
            }
            p.select(Dlg_Load_Dbase::kListId, 0);
            p.click(IDOK);
        });
        if (cancel == Cancel::project) {
            return;
        }
        driver.script(UI3_Retrieve_Options_Dialog::kDatabaseImportId,
                      [cancel, name_option_id](Dialog_Player& p) {
                          if (cancel == Cancel::options) {
                              p.click(IDCANCEL);
                              return;
                          }
                          // The button clicked here decides how name conflicts are handled in this
                          // import and takes the place of the mode preset in SetUp.
                          p.click(name_option_id);
                          p.click(IDOK);
                      });
    }

    // Uses a new manager for each import. The caller keeps info, so its messages and conflict
    // lists can still be examined after the manager is gone.
    int import(Qx3_Import_Info& info) {
        UI3_ODBC_Project_Input_Manager manager(*target, nullptr, info);
        return manager.import_from_database();
    }

    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Scratch_Dir scratch;
    std::unique_ptr<Scoped_Env> settings;
    std::string dsn;
    std::string database;
    std::unique_ptr<Qx3_Project> target;
    UI3_Dump_Options saved_options;
};

TEST_F(Db_Import_Manager, cancel_in_any_dialog_ends_the_command_without_a_box) {
    for (const Cancel cancel : {Cancel::source, Cancel::project, Cancel::options}) {
        // The trace shows the enum value of the failing pass: 1 for the source dialog, 2 for the
        // project list, 3 for the options.
        SCOPED_TRACE(static_cast<int>(cancel));
        script_dialogs(cancel, UI_Retrieve_Options_Dialog::kRenameIncomingId);
        Qx3_Import_Info info;
        EXPECT_EQ(import(info), UI_ODBC_Input_Manager::status_cancelled);
        EXPECT_EQ(pool_names(target->uob_pool()), "");
        // Checked in each pass, so that a script left over is reported under its own trace and
        // cannot be used up by the next pass.
        driver.check_done();
    }
}

TEST_F(Db_Import_Manager, a_project_of_another_type_reads_nothing_and_says_nothing) {
    sql("UPDATE Project SET Qx_Format = 1");
    script_dialogs(Cancel::none, UI_Retrieve_Options_Dialog::kRenameIncomingId);
    Qx3_Import_Info info;
    // The result is 0 and not status_cancelled, although nothing was read; the untouched pool and
    // the format taken over into the options are what show this case.
    EXPECT_EQ(import(info), 0);
    EXPECT_EQ(pool_names(target->uob_pool()), "");
    EXPECT_EQ(options().input_format, 1);
}

TEST_F(Db_Import_Manager, a_clean_import_ends_with_the_success_box_alone) {
    script_dialogs(Cancel::none, UI_Retrieve_Options_Dialog::kCombineId);
    driver.expect_message(kSuccess, IDOK);
    Qx3_Import_Info info;
    EXPECT_EQ(import(info), 0);
    // SetUp preset merge_use_incoming, so this value can only come from the click on the combine
    // button.
    EXPECT_EQ(info.merge_mode, Qx_Import_Info::merge_combine);
    EXPECT_EQ(pool_names(target->uob_pool()), "Take order|Ship");
    EXPECT_EQ(target->name(), "Shop");
    EXPECT_EQ(driver.dialogs_run(),
              (std::vector<int>{Import_Database_Dialog::kResourceId, Dlg_Load_Dbase::kResourceId,
                                UI3_Retrieve_Options_Dialog::kDatabaseImportId}));
}

TEST_F(Db_Import_Manager, name_conflicts_open_the_name_dialog_after_the_read) {
    (void)target->create_uob("Ship");
    script_dialogs(Cancel::none, UI_Retrieve_Options_Dialog::kDisplayNameConflictsId);
    Qx3_Import_Info info;
    // Starts at -1 so that a dialog that never opened can be told from one that opened with no
    // conflicts.
    int shown = -1;
    driver.script(Resolve_Conflicts_Dialog::kResourceId, [&](Dialog_Player& p) {
        // The count has to be taken while the dialog is open: it is 1 there, for the two items
        // called "Ship", and both conflict lists are empty once the import has returned.
        shown = info.incoming_conflicts().count();
        p.expect_message(res_std_string(kStillNameConflicts), IDYES);
        p.click(Resolve_Conflicts_Dialog::kDoneId);
        driver.expect_message(kSuccess, IDOK);
    });
    EXPECT_EQ(import(info), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(info.incoming_conflicts().count(), 0);
    EXPECT_EQ(info.existing_conflicts.count(), 0);
}

TEST_F(Db_Import_Manager, repeated_reference_numbers_open_the_id_dialog_when_asked) {
    {
        // The scope lets go of the reference before the import starts. The number 7 is meant to
        // meet the same number among the incoming items.
        Qx_Ref<Qx3_UOB> mine = target->create_uob("Mine");
        mine->set_uob_number(7);
    }
    // Both passes import into the same target, so the second also meets the names brought in by
    // the first. The rename option takes care of those, which leaves the numbers as the only
    // reason for a dialog.
    for (const std::int32_t mode :
         {Qx3_Import_Info::id_renumber, Qx3_Import_Info::id_keep_and_show}) {
        SCOPED_TRACE(mode);
        options().id_conflict_mode = mode;
        script_dialogs(Cancel::none, UI_Retrieve_Options_Dialog::kRenameIncomingId);
        if (mode == Qx3_Import_Info::id_keep_and_show) {
            driver.script(Resolve_Id_Conflicts_Dialog::kResourceId, [this](Dialog_Player& p) {
                p.expect_message(res_std_string(kStillIdConflicts), IDYES);
                p.click(Resolve_Id_Conflicts_Dialog::kDoneId);
                driver.expect_message(kSuccess, IDOK);
            });
        } else {
            driver.expect_message(kSuccess, IDOK);
        }
        Qx3_Import_Info info;
        EXPECT_EQ(import(info), 0);
        const auto& run = driver.dialogs_run();
        // Counts how often the dialog ran instead of comparing the whole list, which also holds
        // the ordinary dialogs of the import.
        EXPECT_EQ(std::count(run.begin(), run.end(), Resolve_Id_Conflicts_Dialog::kResourceId),
                  mode == Qx3_Import_Info::id_keep_and_show ? 1 : 0);
        driver.check_done();
    }
}

TEST_F(Db_Import_Manager, row_problems_end_with_the_results_box_only) {
    // Blanks the name of a single element. That row causes the one message and is left out, so
    // "Ship" is missing from the pool while "Take order" still comes in.
    sql("UPDATE Kalvex_Element SET Element_Name = '' WHERE Qx_Component_Hexaity = '12'");
    script_dialogs(Cancel::none, UI_Retrieve_Options_Dialog::kRenameIncomingId);
    driver.script(UI3_Retrieve_Status_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    Qx3_Import_Info info;
    EXPECT_EQ(import(info), 0);
    EXPECT_EQ(info.messages.count(), 1);
    EXPECT_EQ(pool_names(target->uob_pool()), "Take order");
}

} // namespace

namespace {

// The source dialog reports a source without the schema itself and closes with OK; the
// manager then says that no data source could be had and ends the import as cancelled.
TEST_F(Db_Import_Manager, a_source_that_gives_no_connection_ends_as_cancelled) {
    // Nothing creates tables in this file, so the data source can be registered but has no schema
    // to offer.
    const std::string empty = scratch.file("empty.db");
    ASSERT_TRUE(odbc_test::add_sqlite_source("Kx Manager Empty", empty));
    driver.script(Import_Database_Dialog::kResourceId, [this](Dialog_Player& p) {
        p.click(Import_Database_Dialog::kDataSourceRadio);
        const TComboBox* list = p.dialog().combo_box(Import_Database_Dialog::kSourceList);
        ASSERT_NE(list, nullptr);
        p.select_combo(Import_Database_Dialog::kSourceList, index_of(*list, "Kx Manager Empty"));
        p.expect_message("Incorrect Datasource File.", IDOK);
        p.click(IDOK);
        // Queued from inside the script, because this box belongs to the manager and follows only
        // after the source dialog has shown its own message and closed.
        driver.expect_message("Can't open ODBC DSN", IDOK);
    });
    Qx3_Import_Info info;
    EXPECT_EQ(import(info), UI_ODBC_Input_Manager::status_cancelled);
    EXPECT_EQ(driver.dialogs_run(), (std::vector<int>{Import_Database_Dialog::kResourceId}));
}

} // namespace
