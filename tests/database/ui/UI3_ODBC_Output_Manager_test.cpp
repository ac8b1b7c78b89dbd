/*
 * Runs the database export end to end, with a script driver working the dialogs, and checks what
 * is left behind: rows in the target, settings in vorn.ini, registered data sources and the boxes
 * shown. A test scripts the dialogs on the fixture's driver, builds a Manager over the project and
 * calls run(); the scripts are played back from inside that call. For a file target the data
 * source exists only during the export, so the tests look for it from within the name dialog and
 * again after run(). Results are read back either with SQLite directly or through a second data
 * source that the test registered itself.
 */
#include "database/ui/UI3_ODBC_Output_Manager.h"

#include "Odbcstre/ODBC_Class.h"
#include "database/Export_Target_Check.h"
#include "database/Qx3_Dump_ODBC.h"
#include "database/ui/Dlg_Save_Dbase.h"
#include "database/ui/Export_Database_Dialog.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/odbc/Odbc_Installer.h"
#include "platform/settings/Win_Profile.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/UI_Job_Status.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

// The data source name the manager uses for a file target. It is expected in the registry while
// the name dialog is open and gone after run(), although the DSN setting still records it.
constexpr const char* kOwnSource = "Kalvex 32-bit Database Export";
// Also the last line of the longer closing boxes. Notices go in front of it, so a test can cut it
// off by its length and put it back.
constexpr const char* kSuccess = "The export operation was successful; no errors reported.";
// The closing box of the tricky project, whose simulation rows a Database Import never reads.
const std::string kTrickySuccess = std::string("4 simulation objects are written to the "
                                               "database, but a Database Import does not read "
                                               "them back: the project file keeps them.\n") +
                                   kSuccess;
constexpr const char* kCancelled = "The last operation was canceled incomplete.";
constexpr const char* kOverwrite = "The Project already exists! Do you wish to overwrite?";
// The section of vorn.ini that setting() reads. After an export it must be the only section there.
constexpr const char* kSection = "Kalvex Database Export";

// Reads the registry file afresh on each call, so it sees changes made in the middle of an export.
// A line must equal the name in brackets exactly; "[Kx Again]" does not match a search for "Kx". A
// file that cannot be opened counts as not registered.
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

// The writer presses Stop in the job-status window before its first step.
class Stopping_Writer : public Qx3_Dump_ODBC {
public:
    using Qx3_Dump_ODBC::Qx3_Dump_ODBC;
    // The click comes before the base write(), so the stop request is already pending when the
    // real writing starts. The cast is to a reference and throws std::bad_cast if the manager ever
    // passes a status that is not a UI_Job_Status.
    void write() override {
        dynamic_cast<UI_Job_Status&>(status())
            .dialog()
            ->button(Abort_Op_Dialog::kStopId)
            ->user_click();
        Qx3_Dump_ODBC::write();
    }
};

// The manager under test, with the project file path fixed by the test and, when stop is true, a
// writer that cancels itself. Everything else runs through the base class.
class Manager : public UI3_ODBC_Output_Manager {
public:
    Manager(Qx_Project& project, std::string project_file, bool stop = false)
        : UI3_ODBC_Output_Manager(project, nullptr, nullptr),
          project_file_(std::move(project_file)), stop_(stop) {
        // The same template that other tests copy by hand when they need a database that exists
        // before the export.
        set_template_file(KX_TEMPLATE_DATABASE);
    }
    std::string project_file() const override { return project_file_; }
    std::unique_ptr<Qx_Output> create_writer(std::ostream& out, Qx_Job_Status& status) override {
        if (!stop_) {
            return UI3_ODBC_Output_Manager::create_writer(out, status);
        }
        // The constructor takes a general Qx_Project, but this cast is unchecked: with stop set,
        // the project handed in must really be a Qx3_Project. The writer is given the manager's
        // own stream() because it needs more than the std::ostream passed in as out.
        return std::make_unique<Stopping_Writer>(static_cast<Qx3_Project&>(project_), *stream(),
                                                 status, version());
    }

private:
    std::string project_file_;
    bool stop_;
};

// Gives a test its own scratch directory, project and script driver. GoogleTest builds a new
// fixture object for each test, so these members do not carry over from one test to the next.
class Export_Manager : public ::testing::Test {
protected:
    void SetUp() override {
        odbc_test::folder();
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
        project = make_tricky_project();
        ASSERT_NE(project, nullptr);
        // A known name, checked later both in the Project table and under the "Project Name"
        // setting.
        project->set_name("Plant A");
    }
    // check_done() has to come before the loop: what it finds arrives through the driver's
    // callback in failures, and the loop then turns those entries into test failures.
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    std::string setting(const char* key) const {
        std::string value;
        return profile_value(kSection, key, "vorn.ini", value) ? value : "<none>";
    }
    // The target dialog takes a file, the name dialog the version; checks the project's own
    // data source is there while the export runs.
    void script_file_target(const std::string& path, bool existing, const char* version = "3") {
        // The scripts run later, inside run(), when the parameters of this function are gone;
        // hence the capture by value. The path is copied as a string.
        driver.script(Export_Database_Dialog::kResourceId, [=](Dialog_Player& p) {
            // The radio button and the edit field must be chosen as a pair: an existing database
            // is typed into kPathEdit, a new one into kNewPathEdit.
            p.click(existing ? Export_Database_Dialog::kDatabaseRadio
                             : Export_Database_Dialog::kNewDatabaseRadio);
            p.type(existing ? Export_Database_Dialog::kPathEdit
                            : Export_Database_Dialog::kNewPathEdit,
                   path.c_str());
            p.click(IDOK);
        });
        // Here only the pointer in version is copied, not its text, so a caller must pass a string
        // that lives until the export has run. The literals used in these tests do.
        driver.script(Dlg_Save_Dbase::kResourceId, [=](Dialog_Player& p) {
            EXPECT_TRUE(registered(kOwnSource));
            p.dialog().SetDlgItemText(Dlg_Save_Dbase::kVersionEdit, version);
            p.click(IDOK);
        });
    }
    // Fetches the rows of the stored project tables and keeps their number by table name. Two such
    // maps compare with one ==, and a mismatch shows which table changed.
    std::map<std::string, std::size_t> row_counts(const std::string& dsn) const {
        std::map<std::string, std::size_t> counts;
        for (const Stored_Project_Table& table : stored_project_tables()) {
            counts[std::string(table.table)] = sorted_rows(dsn, std::string(table.table)).size();
        }
        return counts;
    }

    // Declared before driver because the driver's callback writes into it: members are destroyed
    // in reverse order, so the list outlives the driver. In the same way settings is destroyed
    // before scratch, the directory it refers to.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Scratch_Dir scratch;
    std::unique_ptr<Scoped_Env> settings;
    std::unique_ptr<Qx3_Project> project;
};

TEST_F(Export_Manager, a_new_database_file_receives_the_project) {
    const std::string target = scratch.file("new.mdb");
    script_file_target(target, false);
    driver.expect_message(kTrickySuccess, IDOK);
    Manager manager(*project, scratch.file("model.TLM"));
    EXPECT_TRUE(manager.run());
    EXPECT_FALSE(registered(kOwnSource)) << "gone after the export";
    EXPECT_EQ(setting("Target Type"), "DATABASE");
    // The setting keeps the name of the data source even though the source itself has just been
    // removed.
    EXPECT_EQ(setting("DSN"), kOwnSource);
    EXPECT_EQ(setting("Database Path"), target);
    EXPECT_EQ(setting("Project Name"), "Plant A");
    EXPECT_EQ(setting("Project Version"), "3");

    sqlite3* db = nullptr;
    // Opens the file with SQLite itself, since the export's data source no longer exists. The
    // read-only flag does not create a missing file, so an export that made no database fails here
    // instead of yielding an empty one.
    ASSERT_EQ(sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Project_Name, Project_Version FROM Project", -1, &row,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    // The text belongs to the statement and is valid only until the next step or finalize, so it
    // is compared before sqlite3_finalize. The statement in turn must be finalized before
    // sqlite3_close, which otherwise refuses to close.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), "Plant A");
    EXPECT_EQ(sqlite3_column_int(row, 1), 3);
    sqlite3_finalize(row);
    sqlite3_close(db);
}

// A project named to plant a settings line: the export completes with the name in the
// database, vorn.ini gains no line of the name's making, and the closing box names the key left
// out once, before its last line.
TEST_F(Export_Manager, a_name_with_line_feeds_adds_no_settings_line) {
    // Written out raw after "Project Name=", this value would end its line after "Plant A" and go
    // on with a section [Vorn] holding a key Launch. The checks below look for exactly that
    // section and key.
    const std::string planted = "Plant A\n[Vorn]\nLaunch=/usr/bin/xterm";
    project->set_name(planted.c_str());
    script_file_target(scratch.file("planted.mdb"), false);
    // Cuts the 56 characters of kSuccess off the end, which leaves the simulation notice with its
    // line feed, then adds the notice on the setting and puts kSuccess back as the last line.
    driver.expect_message(kTrickySuccess.substr(0, kTrickySuccess.size() - std::strlen(kSuccess)) +
                              "The setting \"Project Name\" was not written to vorn.ini: a line "
                              "break or other control character cannot be kept there.\n" +
                              kSuccess,
                          IDOK);
    Manager manager(*project, scratch.file("model.TLM"));
    EXPECT_TRUE(manager.run());
    EXPECT_EQ(manager.settings_left_out(), std::vector<std::string>{"Project Name"});
    EXPECT_EQ(profile_sections("vorn.ini"), std::vector<std::string>{kSection});
    EXPECT_EQ(setting("Project Name"), "<none>");
    // Only the offending key is dropped; the settings beside it are still written.
    EXPECT_EQ(setting("Project Version"), "3");
    std::string launch;
    EXPECT_FALSE(profile_value("Vorn", "Launch", "vorn.ini", launch)) << launch;
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(scratch.file("planted.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Project_Name FROM Project", -1, &row, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    // The database column has to hold the name unchanged, line feeds included: the restriction
    // applies to the settings file alone.
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), planted);
    sqlite3_finalize(row);
    sqlite3_close(db);
}

// Whatever the closing step has to say comes before the success box: here the export's own
// data source was taken away while the project was written, so it cannot be removed.
TEST_F(Export_Manager, an_export_that_succeeded_ends_on_its_success) {
    const std::string target = scratch.file("ends.mdb");
    driver.script(Export_Database_Dialog::kResourceId, [=](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kNewDatabaseRadio);
        p.type(Export_Database_Dialog::kNewPathEdit, target.c_str());
        p.click(IDOK);
    });
    // The name dialog is a point where the export's data source is already registered but not yet
    // needed for the closing step. The expectation on the call makes sure that it really was there
    // to remove.
    driver.script(Dlg_Save_Dbase::kResourceId, [](Dialog_Player& p) {
        std::string list = std::string("DSN=") + kOwnSource;
        // The installer expects pairs that each end in a null character, with one more null to end
        // the list. With a single pair, that makes two nulls after the name.
        list.append(2, '\0');
        EXPECT_TRUE(odbc_installer::SQLConfigDataSource(
            nullptr, ODBC_REMOVE_DSN, "Microsoft Access Driver (*.mdb)", list.c_str()));
        p.click(IDOK);
    });
    driver.expect_message("Unable to remove the ODBC data source.", IDOK);
    driver.expect_message(kTrickySuccess, IDOK);
    Manager manager(*project, scratch.file("model.TLM"));
    EXPECT_TRUE(manager.run());
    ASSERT_FALSE(driver.messages_shown().empty());
    // Checks the order and not only the presence: the complaint about the data source must not be
    // the last thing the user sees.
    EXPECT_EQ(driver.messages_shown().back(), kTrickySuccess);
}

// The open project keeps the version it was stored under; the next export proposes the one
// after it, into the same database.
TEST_F(Export_Manager, the_next_export_proposes_the_version_after_the_last_one) {
    const std::string target = scratch.file("twice.mdb");
    // The first export creates the file under version 3, which the project must then remember for
    // the second one.
    script_file_target(target, false, "3");
    driver.expect_message(kTrickySuccess, IDOK);
    EXPECT_TRUE(Manager(*project, scratch.file("model.TLM")).run());
    EXPECT_EQ(Dlg_Save_Dbase::stored_version(*project), 3);

    // Scripted by hand because script_file_target would overwrite the version field, and the value
    // proposed there is what this test is about. The file exists by now, so the button for an
    // existing database is used.
    driver.script(Export_Database_Dialog::kResourceId, [=](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kDatabaseRadio);
        p.type(Export_Database_Dialog::kPathEdit, target.c_str());
        p.click(IDOK);
    });
    // The proposal is 3 + 1 = 4. It is accepted as it stands, and no overwrite question is
    // expected, because the database holds only version 3 so far.
    driver.script(Dlg_Save_Dbase::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Dlg_Save_Dbase::kVersionEdit), "4");
        p.click(IDOK);
    });
    driver.expect_message(kTrickySuccess, IDOK);
    EXPECT_TRUE(Manager(*project, scratch.file("model.TLM")).run());
    EXPECT_EQ(Dlg_Save_Dbase::stored_version(*project), 4);
    EXPECT_EQ(setting("Project Version"), "4");
}

// The Manufacturing example carries the cost data of 13 components, which has no table, and
// simulation objects of objects and of their uses, which a Database Import never reads: the
// closing box names them with their counts, a line each, before the usual last line. The
// simulation counts are the rows of their tables after a plain export of the same model.
TEST_F(Export_Manager, the_results_name_what_the_database_has_no_place_for) {
    // A std::string must not be built from a null pointer, so an unset variable becomes an empty
    // prefix. The assertion on the stream then ends the test if the example cannot be opened.
    const char* fixtures = std::getenv("KX_TEST_FIXTURES");
    std::ifstream text(std::string(fixtures != nullptr ? fixtures : "") +
                           "/../../examples/Manufacturing.txt",
                       std::ios::binary);
    ASSERT_TRUE(text);
    Qx_Status made = Qx_Status::no_error;
    Qx3_Project example(std::make_unique<Memory_Store>(), made);
    Qx_Job_Status reading;
    Qx3_Import_Info session;
    Qx3_Import_Qx3 reader(example, text, reading, session);
    (void)reader.run();
    // The reading must be free of messages, or the counts expected below would describe a model
    // that was only partly read.
    ASSERT_EQ(session.messages.count(), 0);

    // A separate database for counting. It is filled by export_project directly, without the
    // manager, so the expected numbers do not come from the text under test.
    const std::string counted = scratch.file("counted.mdb");
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, counted));
    ASSERT_TRUE(odbc_test::add_sqlite_source("Kx Counted", counted));
    Stopping_Status plain;
    Recording_Toolkit toolkit;
    ASSERT_FALSE(export_project(example, "Kx Counted", 1, plain, toolkit).has_value());
    // Adds up the rows of the six object tables; the loop after it does the same for the four
    // tables of uses. With 5 objects and 7 uses, for instance, the box would have to say 12.
    std::size_t objects = 0;
    for (const char* table : {"Entity", "Location", "Resource", "Queue", "Transport", "Logical_"}) {
        objects += sorted_rows("Kx Counted", table).size();
    }
    std::size_t uses = 0;
    for (const char* table : {"Entity_Use", "Location_Use", "Resource_Use", "Queue_Use"}) {
        uses += sorted_rows("Kx Counted", table).size();
    }
    // Both kinds must be present, otherwise a total that left one of them out would still match.
    // More than one row also fits the plural wording of the message.
    ASSERT_GT(objects, 1U);
    ASSERT_GT(uses, 1U);

    script_file_target(scratch.file("plant.mdb"), false);
    driver.expect_message("The database has no place for the cost data of 13 processes and "
                          "objects: the project file keeps it.\n" +
                              std::to_string(objects + uses) +
                              " simulation objects are written to the database, but a Database "
                              "Import does not read them back: the project file keeps them.\n" +
                              kSuccess,
                          IDOK);
    Manager manager(example, scratch.file("model.TLM"));
    EXPECT_TRUE(manager.run());
}

// The same name and version again: the stored project is replaced, no table grows.
TEST_F(Export_Manager, exporting_again_under_the_same_version_replaces_the_rows) {
    const std::string target = scratch.file("again.mdb");
    // The database is made and registered under the test's own name beforehand, because the
    // export's own data source is gone by the time the rows are counted.
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, target));
    ASSERT_TRUE(odbc_test::add_sqlite_source("Kx Again", target));
    script_file_target(target, true);
    driver.expect_message(kTrickySuccess, IDOK);
    {
        Manager first(*project, scratch.file("model.TLM"));
        ASSERT_TRUE(first.run());
    }
    const auto before = row_counts("Kx Again");
    // Guards the comparison at the end: two empty databases would be equal as well. at() throws if
    // the table is not in the map at all.
    EXPECT_GT(before.at("Linkable_CDI"), 0U);
    driver.script(Export_Database_Dialog::kResourceId, [=](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kDatabaseRadio);
        p.type(Export_Database_Dialog::kPathEdit, target.c_str());
        p.click(IDOK);
    });
    driver.script(Dlg_Save_Dbase::kResourceId, [=](Dialog_Player& p) {
        // Typed with a leading zero on purpose. The first export used "3", and "03" has to be
        // taken as the same version and so bring up the overwrite question.
        p.dialog().SetDlgItemText(Dlg_Save_Dbase::kVersionEdit, "03");
        p.expect_message(kOverwrite, IDOK);
        p.click(IDOK);
        p.expect_message(kTrickySuccess, IDOK);
    });
    Manager second(*project, scratch.file("model.TLM"));
    ASSERT_TRUE(second.run());
    // Rows added beside the old ones instead of replacing them would show up here as larger
    // counts, for example 8 where there were 4.
    EXPECT_EQ(row_counts("Kx Again"), before);
}

// A statement the database rejects ends the export: the failure is shown, no settings, no
// success, and the export's own data source goes all the same.
TEST_F(Export_Manager, a_rejected_statement_is_reported_and_cleaned_up) {
    const std::string target = scratch.file("broken.mdb");
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, target));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(target.c_str(), &db), SQLITE_OK);
    // Dropping one table leaves a database that opens normally and fails only when the export
    // reaches the first INSERT into it.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE Linkable_CDI", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    script_file_target(target, true);
    Manager manager(*project, scratch.file("model.TLM"));
    auto recorder = std::make_unique<Recording_Toolkit>();
    // The raw pointer is taken before the move, which leaves recorder null. It may be used only as
    // long as manager lives, since the manager owns the toolkit from then on.
    const Recording_Toolkit* connection_boxes = recorder.get();
    manager.set_toolkit(std::move(recorder));
    const std::string failure =
        "Odbcstre\\Odbcstrm[290] --> Failed on non-viewable, non-DBMS ODBC operation.";
    driver.expect_message(failure, IDOK);
    EXPECT_FALSE(manager.run());
    EXPECT_EQ(manager.failure(), failure);
    ASSERT_FALSE(connection_boxes->asked.empty());
    // rfind with position 0 can match only at the start, so this checks that the last statement
    // reported begins with the insert into the dropped table.
    EXPECT_EQ(connection_boxes->asked.back().text.rfind("INSERT INTO Linkable_CDI", 0), 0U);
    EXPECT_FALSE(registered(kOwnSource));
    EXPECT_EQ(setting("Target Type"), "<none>");
    EXPECT_EQ(setting("Project Name"), "<none>");
    // No box may contain the success line, not even as the end of a longer text, hence the search
    // and not a comparison.
    for (const std::string& shown : driver.messages_shown()) {
        EXPECT_EQ(shown.find(kSuccess), std::string::npos);
    }
}

TEST_F(Export_Manager, stop_keeps_the_settings_and_tells_the_export_was_cut_short) {
    const std::string target = scratch.file("stopped.mdb");
    script_file_target(target, false);
    driver.expect_message(kCancelled, IDOK);
    // The last argument makes create_writer return a Stopping_Writer. The run then ends through
    // the cancel path: run() is false and cancelled() is true.
    Manager manager(*project, scratch.file("model.TLM"), true);
    EXPECT_FALSE(manager.run());
    EXPECT_TRUE(manager.cancelled());
    EXPECT_FALSE(registered(kOwnSource));
    EXPECT_EQ(setting("Target Type"), "DATABASE");
}

TEST_F(Export_Manager, cancelling_the_name_removes_the_data_source_and_writes_nothing) {
    const std::string target = scratch.file("cancelled.mdb");
    driver.script(Export_Database_Dialog::kResourceId, [=](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kNewDatabaseRadio);
        p.type(Export_Database_Dialog::kNewPathEdit, target.c_str());
        p.click(IDOK);
    });
    // By this time the data source for the file is registered, so leaving the dialog with Cancel
    // has to undo that as well as skip the writing.
    driver.script(Dlg_Save_Dbase::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    Manager manager(*project, scratch.file("model.TLM"));
    EXPECT_FALSE(manager.run());
    EXPECT_FALSE(registered(kOwnSource));
    EXPECT_EQ(setting("Target Type"), "<none>");
}

// Only the exact value "true" counts; "1" or "True" is treated like an unset variable. The null
// check must come first, before the string is built.
bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// A PostgreSQL repository chosen by name receives the project and stays registered.
TEST_F(Export_Manager, a_postgresql_data_source_chosen_by_name_stays_registered) {
    const odbc_test::Pg_Server server = odbc_test::pg_server();
    // An empty host means that no server is available. On a developer's machine the test is then
    // skipped, but in CI it fails, so that the lack of a server cannot go unnoticed.
    if (server.host.empty()) {
        if (in_ci()) {
            FAIL() << "no PostgreSQL test server (tests/support/pg_test_server) in CI";
        }
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    Recording_Toolkit toolkit;
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Export Manager Admin", server));
    // The process id keeps runs that go on at the same time on one server apart. Ids are reused,
    // so a database left by an earlier run is dropped first.
    const std::string database = "kx_export_manager_" + std::to_string(::getpid());
    {
        // The statements go through a connection to another database, because PostgreSQL cannot
        // drop the one a session is connected to. The inner scope closes this connection before
        // the new database is used.
        ODBC_Class admin("Kx Export Manager Admin", toolkit);
        ASSERT_EQ(admin.connected(), 1);
        ASSERT_EQ(admin.execute("DROP DATABASE IF EXISTS " + database), 1);
        ASSERT_EQ(admin.execute("CREATE DATABASE " + database), 1);
    }
    odbc_test::Pg_Server target = server;
    target.database = database;
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Export Manager Pg", target));
    {
        ODBC_Class schema("Kx Export Manager Pg", toolkit);
        ASSERT_EQ(schema.connected(), 1);
        // There is no template file to copy for a PostgreSQL target, so the tables are created one
        // statement at a time. The failing statement is printed if one is refused.
        for (const std::string& statement : schema_statements()) {
            ASSERT_EQ(schema.execute(statement), 1) << statement;
        }
    }
    driver.script(Export_Database_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kDataSourceRadio);
        const TComboBox* list = p.dialog().combo_box(Export_Database_Dialog::kSourceList);
        ASSERT_NE(list, nullptr);
        // The list is searched by text because the position depends on what else is registered; -1
        // marks a name not found. A fatal assertion here leaves only the lambda, so the dialog
        // script ends without its click on OK.
        int index = -1;
        for (int i = 0; i < list->GetCount(); ++i) {
            if (list->GetString(i) == "Kx Export Manager Pg") {
                index = i;
            }
        }
        ASSERT_GE(index, 0);
        p.select_combo(Export_Database_Dialog::kSourceList, index);
        p.click(IDOK);
    });
    driver.script(Dlg_Save_Dbase::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.expect_message(kTrickySuccess, IDOK);
    Manager manager(*project, scratch.file("model.TLM"));
    EXPECT_TRUE(manager.run());
    // The counterpart of the check on kOwnSource: the manager removes the source it made itself,
    // but not one the user picked.
    EXPECT_TRUE(registered("Kx Export Manager Pg"));
    EXPECT_EQ(setting("Target Type"), "DSN");
    EXPECT_EQ(setting("DSN"), "Kx Export Manager Pg");
    // The database was created empty for this run, so exactly one project row must be there.
    EXPECT_EQ(sorted_rows("Kx Export Manager Pg", "Project").size(), 1U);
    EXPECT_FALSE(sorted_rows("Kx Export Manager Pg", "Linkable_CDI").empty());
}

} // namespace
