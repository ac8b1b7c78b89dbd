/*
 * Runs whole project imports through an ODBC data source backed by a SQLite file, with scripted
 * message boxes standing in for the user. SetUp copies a template database, registers it under a
 * fresh name and exports a sample project into it, so that the import has rows to read. Manager
 * then supplies the data source, the answer of the options dialog and the reader, all steered by a
 * Plan, while Source_Reader reads the source pool and can press Stop on the way. The tests judge a
 * run by its returned status, the detected input format, the logged steps and the closing box.
 */
#include "database/ui/UI_ODBC_Input_Manager.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "database/Qx_ODBC_Import.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "options/UI3_Dump_Options.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/UI_Job_Status.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

namespace {

using Pool_Kind = Qx_ODBC_Tables::Pool_Kind;

constexpr const char* kSuccess = "The import operation was successful; no errors reported.";
constexpr const char* kCancelled = "The last operation was canceled incomplete.";
constexpr const char* kOpenFailed = "Unable to open the input file.";

// Reads the source pool; presses Stop on the first row when told to.
class Source_Reader : public Qx_ODBC_Import {
public:
    Source_Reader(Qx_Project& project, odbcstream& stream, Qx_Job_Status& status,
                  Qx_Import_Info& info, bool stop)
        : Qx_ODBC_Import(project, stream, status, info), stop_(stop) {}

protected:
    // A format other than 3 leaves message 19 and returns before any pool is touched. Otherwise
    // the name lists are built first, because read_pool is handed the source list as its
    // last-but-two argument.
    void read_own_schema() override {
        if (read_project_format() != 3) {
            tables_.add_message(19, nullptr, 1);
            return;
        }
        build_name_xref_lists();
        read_pool(project_.source_pool(), tables_.pairs(Pool_Kind::source),
                  tables_.names(Pool_Kind::source), "Source", "Source Pool");
    }
    void read_planning_database() override { planning_ran = true; }
    void read_pool_items(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                         Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names) override {
        // The click happens inside the row callback, so the cancel arrives while the import is
        // under way and not before or after it. The cast is to a reference and throws
        // std::bad_cast if the job runs with any status other than a UI_Job_Status. The current
        // row is still handled after the click.
        if (stop_) {
            dynamic_cast<UI_Job_Status&>(job_status_)
                .dialog()
                ->button(Abort_Op_Dialog::kStopId)
                ->user_click();
        }
        // A row whose key cell yields no value is skipped without a message.
        if (const auto key = tables_.cell_key(result, "Kalvex_Element", row, 0)) {
            (void)tables_.find_or_make_pool_item(*key, pool, pairs, names);
        }
    }
    void read_pool_items_by_kind(const ODBC_Result&, std::size_t, Qx_Pool&, Qx_Import_Pair_List&,
                                 const Qx_Import_Name_List&) override {}

public:
    bool planning_ran = false;

private:
    bool stop_;
};

// The tests fill this by position, so the order of the fields matters: {false, false, true, false}
// means no_connection. A new field belongs at the end, where older initialisers leave it false.
struct Plan {
    bool cancel_source = false;
    bool cancel_options = false;
    bool no_connection = false;
    bool stop = false;
};

class Manager : public UI_ODBC_Project_Input_Manager {
public:
    Manager(Qx_Project& project, Qx_Import_Info& info, UI_Dump_Options& options, Plan plan,
            std::string dsn, std::vector<std::string>& log)
        : UI_ODBC_Project_Input_Manager(project, nullptr, info, options), plan_(plan),
          dsn_(std::move(dsn)), log_(log) {}

    void open_input() override {
        // Cancelling returns before the temporary source is set, so such a manager never takes
        // charge of the registered data source.
        if (plan_.cancel_source) {
            cancelled_ = true;
            return;
        }
        set_temporary_source(dsn_, "Microsoft Access Driver (*.mdb)");
        // The temporary source is set even when no connection follows, which lets a failed open be
        // told apart from a cancelled one: cancelled_ is not set here.
        if (!plan_.no_connection) {
            set_connection(std::make_unique<ODBC_Class>(dsn_.c_str(), toolkit));
        }
    }
    void open_planning_input() override { open_input(); }
    // The result means "cancelled": true ends the job, false lets it go on.
    bool run_options_dialog() override {
        log_.push_back("options");
        return plan_.cancel_options;
    }
    std::unique_ptr<Qx_ODBC_Import> create_reader(odbcstream& stream,
                                                  Qx_Job_Status& status) override {
        // Returning null is how a database of another format ends without a reader. In the
        // "another format" row this gives status 0 and no closing box.
        if (options_.input_format != format_idef3) {
            return nullptr;
        }
        return std::make_unique<Source_Reader>(project_, stream, status, import_info_, plan_.stop);
    }
    void show_messages() override { log_.push_back("messages"); }

    Recording_Toolkit toolkit;

private:
    Plan plan_;
    std::string dsn_;
    // A reference to the fixture's log, so the entries can still be read after the manager is
    // destroyed.
    std::vector<std::string>& log_;
};

class Import_Managers : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is static, so names stay distinct across tests and across the repeated SetUp
        // calls of one test: the first source is "Kx Import Manager 1", the next ends in 2.
        static int made = 0;
        dsn = "Kx Import Manager " + std::to_string(++made);
        database = scratch.file("source" + std::to_string(made) + ".db");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(dsn, database));
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
        auto source = make_tricky_project();
        ASSERT_NE(source, nullptr);
        Stopping_Status exporting;
        Recording_Toolkit toolkit;
        // The export returns an optional that holds a value on failure, so an empty one is the
        // good case.
        ASSERT_FALSE(export_project(*source, dsn, 1, exporting, toolkit).has_value());
        info.texts[Qx_ODBC_Tables::project_name_text] = source->name();
        info.texts[Qx_ODBC_Tables::project_version_text] = "1";
    }
    void TearDown() override {
        info.unknowns.clear();
        info.changed_descriptions.clear();
        // check_done may still add to failures through the driver's callback, so it has to run
        // before the loop that reports them.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Read from the user data-source file itself: the driver manager may answer from a copy
    // it read before.
    bool source_still_registered() const {
        std::ifstream in(odbc_registry::user_data_source_file());
        std::string line;
        while (std::getline(in, line)) {
            // Compares the whole section header, brackets included, so source 1 is not mistaken
            // for source 10.
            if (line == "[" + dsn + "]") {
                return true;
            }
        }
        return false;
    }
    int sources() const { return project->source_pool().make_item_list(false, nullptr)->count(); }

    // Declared ahead of driver, whose callback writes here; members are destroyed in reverse
    // order, so the list outlives the driver.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    // Must stay above project: initialisers run in declaration order, and a later nullptr would
    // wipe out a pointer set by make_memory_project.
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project = make_memory_project(store);
    Scratch_Dir scratch;
    std::unique_ptr<Scoped_Env> settings;
    std::string dsn;
    std::string database;
    Qx_Import_Info info;
    UI3_Dump_Options options;
    std::vector<std::string> log;
};

TEST_F(Import_Managers, an_import_runs_and_ends_with_the_success_note) {
    ASSERT_TRUE(source_still_registered());
    options.name_conflict_mode = 1;
    driver.expect_message(kSuccess, IDOK);
    int status = -1;
    {
        // The inner scope destroys the manager before the registration is checked below.
        Manager manager(*project, info, options, {}, dsn, log);
        status = manager.import_from_database();
        EXPECT_TRUE(manager.reader_ran());
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(options.input_format, 3);
    EXPECT_EQ(info.merge_mode, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"options"}));
    EXPECT_EQ(sources(), 1);
    // The import's own data source does not outlive the manager.
    EXPECT_FALSE(source_still_registered());
}

TEST_F(Import_Managers, cancel_format_and_stop_end_the_job_as_they_should) {
    struct Row {
        const char* name;
        Plan plan;
        const char* damage;
        const char* box; // the closing box, or null
        int status;
        std::vector<std::string> log;
        int format;
    };
    // A format of -1 means the job ended before detection, since the loop presets that value. Two
    // Project rows give format 0, which create_reader turns down just like format 4.
    const Row rows[] = {
        {"source cancelled", {true, false, false, false}, "", nullptr, 9, {}, -1},
        {"options cancelled", {false, true, false, false}, "", nullptr, 9, {"options"}, -1},
        {"another format", {}, "UPDATE Project SET Qx_Format = 4", nullptr, 0, {"options"}, 4},
        {"two project rows",
         {},
         "INSERT INTO Project SELECT * FROM Project",
         nullptr,
         0,
         {"options"},
         0},
        {"stopped", {false, false, false, true}, "", kCancelled, 9, {"options"}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already called SetUp once, so each round first tears down the previous
        // state and then builds a new one. The framework's own TearDown closes the last round.
        TearDown();
        log.clear();
        // A new project keeps items imported by one row out of the next.
        project = make_memory_project(store);
        options.input_format = -1;
        SetUp();
        if (*row.damage != 0) {
            sql(row.damage);
        }
        if (row.box != nullptr) {
            driver.expect_message(row.box, IDOK);
        }
        {
            Manager manager(*project, info, options, row.plan, dsn, log);
            EXPECT_EQ(manager.import_from_database(), row.status);
        }
        EXPECT_EQ(log, row.log);
        EXPECT_EQ(options.input_format, row.format);
        driver.check_done();
    }
}

TEST_F(Import_Managers, no_connection_is_reported_and_planning_sets_format_3) {
    driver.expect_message(kOpenFailed, IDOK);
    {
        Manager manager(*project, info, options, {false, false, true, false}, dsn, log);
        EXPECT_EQ(manager.import_from_planning_database(), 0);
        EXPECT_FALSE(manager.reader_ran());
    }
    // Format 3 is set although nothing could be opened, so it does not come from the database
    // here.
    EXPECT_EQ(options.input_format, 3);
}

} // namespace
