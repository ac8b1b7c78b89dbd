/*
 * Runs the whole project export against copies of a template SQLite database and checks what lands
 * in the tables, the settings and the message boxes. SetUp prepares the database, its data source,
 * a settings folder and a project; export_project then writes, and the tests read back by two
 * routes. dump opens the file through SQLite and shows the stored values, while sorted_rows goes
 * through the data source. Stopping_Status scripts a cancel and records the operations shown, and
 * Recording_Toolkit collects the messages. Cancelled exports return no failure and still save the
 * settings, whereas a rejected statement returns one and saves none.
 */
#include "database/Qx3_Dump_ODBC.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include "platform/settings/Win_Profile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A copy of the template database behind a data source of its own, and a settings folder of
// its own, for each test.
class Export_Test : public ::testing::Test {
protected:
    // Runs before each test body; a failed ASSERT in it skips that body, so the tests use
    // database, dsn and project without checking them again.
    void SetUp() override {
        // Shared by the fixture objects, of which gtest makes one for each test, so the data
        // source names count up: "Kx Export 1", "Kx Export 2".
        static int made = 0;
        dsn = "Kx Export " + std::to_string(++made);
        database = scratch.file("export.mdb");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(dsn, database));
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
        project = make_tricky_project();
        ASSERT_NE(project, nullptr);
    }

    std::string setting(const char* key) const {
        std::string value;
        return profile_value(Qx3_Dump_ODBC::settings_section, key, "vorn.ini", value) ? value
                                                                                      : "<none>";
    }

    // The rows of a table as SQLite itself stores them, in insertion order: texts quoted
    // with their quotes doubled (UTF-8 as stored), integers bare, NULL as the word.
    std::string dump(const std::string& table) const {
        sqlite3* db = nullptr;
        std::ostringstream out;
        // Read-only without the create flag: a wrong path is an error here instead of a new, empty
        // database.
        if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite can hand out a handle even when opening fails, so it is closed on this path
            // too; closing a null handle does nothing.
            sqlite3_close(db);
            return "<cannot open>";
        }
        // CONSTRAINT is an SQL keyword and must be quoted as a table name. The output below still
        // shows the plain name.
        const std::string name = table == "Constraint" ? "\"Constraint\"" : table;
        sqlite3_stmt* rows = nullptr;
        // If the statement cannot be prepared, for example because the table does not exist, rows
        // stays null, the loop is skipped and the dump of this table is empty.
        sqlite3_prepare_v2(db, ("SELECT * FROM " + name + " ORDER BY rowid").c_str(), -1, &rows,
                           nullptr);
        while (rows != nullptr && sqlite3_step(rows) == SQLITE_ROW) {
            // One line for each row: the values 7, Tom's and NULL of a table T come out as
            // T(7,'Tom''s',NULL).
            out << table << '(';
            for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                out << (c == 0 ? "" : ",");
                // The type is asked before the text is fetched, because sqlite3_column_text may
                // convert the value and the type is undefined after that. It also gives a null
                // pointer for NULL, from which no std::string can be built.
                if (sqlite3_column_type(rows, c) == SQLITE_NULL) {
                    out << "NULL";
                } else if (sqlite3_column_type(rows, c) == SQLITE_INTEGER) {
                    out << sqlite3_column_int64(rows, c);
                } else {
                    // Copied at once, since SQLite's pointer holds only until the next step or
                    // conversion. Whatever is neither NULL nor an integer takes this branch and is
                    // shown as quoted text.
                    const std::string text(
                        reinterpret_cast<const char*>(sqlite3_column_text(rows, c)));
                    out << '\'';
                    for (const char ch : text) {
                        out << (ch == '\'' ? "''" : std::string(1, ch));
                    }
                    out << '\'';
                }
            }
            out << ")\n";
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        return out.str();
    }

    // Joins the dumps in the order given, with nothing between them, so the order of the list is
    // part of the expected text. An empty table adds nothing.
    std::string dump_tables(const std::vector<std::string>& tables) const {
        std::string all;
        for (const std::string& table : tables) {
            all += dump(table);
        }
        return all;
    }

    // Declared before settings so that it outlives the Scoped_Env that was given its path.
    Scratch_Dir scratch;
    std::string dsn;
    std::string database;
    std::unique_ptr<Scoped_Env> settings;
    std::unique_ptr<Qx3_Project> project;
    Recording_Toolkit toolkit;
};

// An unset variable or an unreadable file gives an empty string, which cannot equal a dump that
// has rows.
std::string golden(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    std::ifstream in(std::string(root != nullptr ? root : "") + "/database/" + name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(Export_Test, two_versions_in_one_database_match_the_reviewed_dump) {
    Stopping_Status status;
    ASSERT_FALSE(export_project(*project, dsn, 1, status, toolkit).has_value());
    // The second export adds its rows beside those of version 1, and the dumps below hold both.
    ASSERT_FALSE(export_project(*project, dsn, 2, status, toolkit).has_value());
    EXPECT_TRUE(toolkit.asked.empty()) << toolkit.asked.front().text;
    EXPECT_EQ(dump_tables(pool_step_tables()), golden("tricky_two_versions.txt"));
    EXPECT_EQ(dump_tables(element_step_tables()), golden("tricky_two_versions_elements.txt"));
    EXPECT_EQ(setting("Project Name"), project->name());
    // The settings describe the latest export, so version 2 has replaced version 1 here while the
    // tables keep both.
    EXPECT_EQ(setting("Project Version"), "2");
    EXPECT_EQ(status.counter_label, "Record #:");
}

// Read back through the export's own connection, texts come out as the model holds them.
TEST_F(Export_Test, stored_texts_read_back_as_the_models_texts) {
    Stopping_Status status;
    ASSERT_FALSE(export_project(*project, dsn, 1, status, toolkit).has_value());
    const auto rows = sorted_rows(dsn, "Project");
    ASSERT_EQ(rows.size(), 1U);
    // Fields are joined by '|'. Quotes are single again, as their doubling belongs to the SQL text
    // and not to the value, and accented letters are one byte each, whereas the dump shows them as
    // the UTF-8 that is stored.
    EXPECT_EQ(rows[0], "Ann O'Neil|Plan: 'x'; -- \xE9|Tom's Plant; --\xE4|Halle -- \xDF|0|"
                       "3/7/2001  09:05.07|3/7/2001  09:05.07|3|1");
}

TEST_F(Export_Test, the_steps_run_in_order_and_show_their_operations) {
    Stopping_Status status;
    ASSERT_FALSE(export_project(*project, dsn, 1, status, toolkit).has_value());
    // Compared as a whole, so a step that is added, dropped, renamed or moved fails here. The
    // cancel tests pick their step by these same texts.
    const std::vector<std::string> expected = {
        "Project Summary",    "Source Pool", "Note Pool",       "Unknown Pool",
        "Property Pool",      "Fact Pool",   "Constraint Pool", "Object Pool",
        "UOB Pool",           "State Pool",  "Element Notes",   "Element Sources",
        "Scenario List",      "OSTN List",   "Links",           "Element Objects",
        "Referents",          "Object Uses", "Simulation Info", "Attached File Paths",
        "Custom Display Info"};
    EXPECT_EQ(status.operations, expected);
}

TEST_F(Export_Test, cancel_during_the_pools_keeps_what_was_written_and_the_settings) {
    Stopping_Status status;
    status.stop_during = "Property Pool";
    status.stop_at_count = 2; // after the first property's element row
    ASSERT_FALSE(export_project(*project, dsn, 4, status, toolkit).has_value());
    EXPECT_EQ(sorted_rows(dsn, "Project").size(), 1U);
    EXPECT_EQ(sorted_rows(dsn, "Source").size(), 1U);
    EXPECT_EQ(sorted_rows(dsn, "Unknown").size(), 1U);
    // At most one row: the stop falls right after the property's element row, and the test leaves
    // open whether the property's own row still follows.
    EXPECT_LE(sorted_rows(dsn, "Property").size(), 1U);
    EXPECT_TRUE(sorted_rows(dsn, "Process").empty()) << "later pools are skipped";
    EXPECT_TRUE(sorted_rows(dsn, "Element_Note").empty()) << "later steps are skipped";
    EXPECT_EQ(status.operations.back(), "Property Pool");
    // A cancelled export still records itself in the settings, unlike one that ends on a rejected
    // statement.
    EXPECT_EQ(setting("Project Version"), "4");
}

// Stop during the diagrams: the walk ends, every process use of the sequence still gets its
// update (the written ones carry their number), and the later steps are skipped.
TEST_F(Export_Test, cancel_during_the_diagrams_still_numbers_the_process_uses) {
    Stopping_Status status;
    status.stop_during = "Scenario List";
    status.stop_at_count = 12; // inside the first scenario, after its first use
    const auto failure = export_project(*project, dsn, 1, status, toolkit);
    ASSERT_FALSE(failure.has_value())
        << failure->text() << " " << (toolkit.asked.empty() ? "" : toolkit.asked.back().text);
    const auto uses = sorted_rows(dsn, "Process_Use");
    // Without this check an empty table would let the loop below pass without having looked at a
    // single row.
    ASSERT_FALSE(uses.empty());
    EXPECT_LT(uses.size(), 5U) << "the walk stopped before the last flow";
    for (const std::string& row : uses) {
        // The precedence number is the first field, so a row that begins with the separator has
        // none: "|12|..." fails and "3|12|..." passes.
        EXPECT_NE(row.front(), '|') << "no precedence number: " << row;
    }
    EXPECT_TRUE(sorted_rows(dsn, "Link").empty());
    EXPECT_TRUE(sorted_rows(dsn, "OSTN_Diagram").empty());
    EXPECT_EQ(status.operations.back(), "Scenario List");
    EXPECT_EQ(setting("Project Version"), "1");
}

// An elaboration whose owner is gone has no owner key for Element_Elaboration, and its object
// uses none for Object_Use; its relation rows are still written and the export goes on.
TEST_F(Export_Test, an_elaboration_whose_owner_is_gone_keeps_its_relation_rows) {
    Qx_Status code = Qx_Status::no_error;
    Qx3_Project small(std::make_unique<Memory_Store>(), code);
    ASSERT_EQ(code, Qx_Status::no_error);
    small.set_name("Plant A");
    Qx_Ref<Qx3_UOB> process = small.create_uob("Owner");
    Qx_Ref<Qx3_Object> box = small.create_object("Box");
    Qx_Ref<Qx3_Elab> elaboration = process->elaboration();
    elaboration->add_object(*box);
    Qx_Ref<Qx3_Fact> gone = small.create_fact("Gone");
    // The fact becomes the owner and is then deleted, which leaves the elaboration with the id of
    // something that can no longer be loaded.
    elaboration->set_owner(*gone);
    // Taken while the fact still exists, because the load check needs the id after the reference
    // is released.
    const std::uint32_t gone_id = gone->id();
    ASSERT_EQ(small.delete_component(gone.get()), Qx_Status::no_error);
    // The test's own reference is released before the load, so the null result shows that the
    // project itself no longer has the fact.
    gone.reset();
    ASSERT_EQ(small.load_component(gone_id), nullptr);

    Stopping_Status status;
    ASSERT_FALSE(export_project(small, dsn, 2, status, toolkit).has_value());
    const std::string elab = std::to_string(elaboration->id());
    // Only the box's own elaboration, which the object-link step gives it, names an owner.
    const Qx_Ref<Qx3_Elab> box_elaboration = box->elaboration();
    const std::string box_id = std::to_string(box->id());
    // The elaboration of the process is absent because its owner cannot be found. The one row
    // joins the box's elaboration to the box, each key being id, project name and version.
    EXPECT_EQ(sorted_rows(dsn, "Element_Elaboration"),
              (std::vector<std::string>{std::to_string(box_elaboration->id()) + "|Plant A|2|" +
                                        box_id + "|Plant A|2"}));
    // This relation needs the elaboration and the object but not the owner, so its row is written
    // all the same.
    EXPECT_EQ(sorted_rows(dsn, "Object_used_in_Elab"),
              (std::vector<std::string>{elab + "|Plant A|2|" + box_id + "|Plant A|2"}));
    EXPECT_TRUE(sorted_rows(dsn, "Object_Use").empty());
    EXPECT_EQ(sorted_rows(dsn, "Kalvex_Element").size(), 5U)
        << "process, object, both elaborations and object use";
}

TEST_F(Export_Test, a_rejected_statement_stops_the_export_and_keeps_the_rows_before_it) {
    // A database without the Unknown table rejects the first Unknown row.
    sqlite3* db = nullptr;
    // The table is dropped over a separate connection, closed before the export starts so that it
    // holds no lock on the file.
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE Unknown", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    Stopping_Status status;
    const auto failure = export_project(*project, dsn, 1, status, toolkit);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->text(),
              "Odbcstre\\Odbcstrm[290] --> Failed on non-viewable, non-DBMS ODBC operation.");
    // Two messages come in a fixed order, and the second one carries the rejected statement. The
    // ASSERT also guards the index 1 below.
    ASSERT_EQ(toolkit.captions(), (std::vector<std::string>{"SQL Error", "Error String"}));
    const std::string shown = toolkit.asked[1].text;
    // rfind with start position 0 can match at the very beginning alone, so this tests that the
    // text starts with the INSERT.
    EXPECT_EQ(shown.rfind("INSERT INTO Unknown (", 0), 0U) << shown;
    // In the statement the quote of Tom's is doubled, the accented letter is still a single byte,
    // and the version 1 closes the row.
    EXPECT_NE(shown.find(",'Tom''s Plant; --\xE4',1)"), std::string::npos) << shown;

    EXPECT_EQ(sorted_rows(dsn, "Project").size(), 1U) << "rows before the failure stay";
    EXPECT_EQ(sorted_rows(dsn, "Source").size(), 1U);
    EXPECT_EQ(sorted_rows(dsn, "Note_").size(), 2U);
    EXPECT_TRUE(sorted_rows(dsn, "Property").empty()) << "nothing after it";
    EXPECT_EQ(status.operations.back(), "Unknown Pool");
    // No project name is saved after a failure; the cancelled export above does save its settings.
    EXPECT_EQ(setting("Project Name"), "<none>");
}

TEST_F(Export_Test, an_empty_project_writes_its_project_row_alone) {
    Qx_Time_Stamp::set_now_source(nullptr);
    Qx_Status code = Qx_Status::no_error;
    Qx3_Project empty(std::make_unique<Memory_Store>(), code);
    ASSERT_EQ(code, Qx_Status::no_error);
    empty.set_name("Plant A");
    Stopping_Status status;
    ASSERT_FALSE(export_project(empty, dsn, 2, status, toolkit).has_value());
    const auto rows = sorted_rows(dsn, "Project");
    ASSERT_EQ(rows.size(), 1U);
    // The 13 characters end after the fifth field: two empty ones, the name, another empty one and
    // 0. The time fields come next and are left out of the comparison.
    EXPECT_EQ(rows[0].substr(0, 13), "||Plant A||0|") << rows[0];
    EXPECT_TRUE(sorted_rows(dsn, "Kalvex_Element").empty());
}

} // namespace
