/*
 * Exports a project to a database through ODBC, reads it back into an empty project and compares
 * the two, pool by pool. The fixture prepares the database, the source and target projects and the
 * import info that names the project to read; a small reader class supplies the steps the import
 * base class calls. Further tests damage the database by direct SQL before the read and check the
 * messages left in the import info. The rest cover the project list, the merging of descriptions
 * and the functions that parse cell, keyword and hexadecimal texts.
 */
#include "database/Qx_ODBC_Import.h"

#include "database/Import_Source_Check.h"

#include "Odbcstre/ODBC_Result.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <unistd.h>

namespace {

using Pool_Kind = Qx_ODBC_Tables::Pool_Kind;

// Reads the generic pools and the Unknowns back the way a format reader does: every element
// row of a kind becomes an item of its pool (matched by name or made), then its details.
class Pool_Reader : public Qx_ODBC_Import {
public:
    using Qx_ODBC_Import::Qx_ODBC_Import;

protected:
    // The format is checked before anything is read: for a value other than 3 the reader leaves
    // message 19 and the target gets no items. The name lists are built before the pools, because
    // each read_pool call matches its rows against them.
    void read_own_schema() override {
        if (read_project_format() != 3) {
            tables_.add_message(19, nullptr, 1);
            return;
        }
        build_name_xref_lists();
        read_project_summary();
        read_pool(project_.source_pool(), tables_.pairs(Pool_Kind::source),
                  tables_.names(Pool_Kind::source), "Source", "Source Pool");
        read_pool(project_.note_pool(), tables_.pairs(Pool_Kind::note),
                  tables_.names(Pool_Kind::note), "Note", "Note Pool");
        read_pool(project_.property_pool(), tables_.pairs(Pool_Kind::property),
                  tables_.names(Pool_Kind::property), "Property", "Property Pool");
        // Unknowns go to no pool of the project; the tests find them in the unknowns list of the
        // import info.
        read_unknowns("Unknown", "Unknown Pool");
    }
    void read_planning_database() override {}
    // Left empty, so items that would be sorted by kind are not taken in by this reader.
    void read_pool_items_by_kind(const ODBC_Result& /*result*/, std::size_t /*row*/,
                                 Qx_Pool& /*pool*/, Qx_Import_Pair_List& /*pairs*/,
                                 const Qx_Import_Name_List& /*names*/) override {}
    void read_pool_items(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                         Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names) override {
        // The element key is taken from the first column of the row. A cell that yields no key
        // makes no item, and the row is passed over.
        const auto key = tables_.cell_key(result, "Kalvex_Element", row, 0);
        if (key) {
            (void)tables_.find_or_make_pool_item(*key, pool, pairs, names);
        }
    }
};

// The items of a pool by name, each with its description and the names of its notes and
// sources, as one line, for comparing whole pools.
std::map<std::string, std::string> pool_lines(Qx_Pool& pool) {
    // The map sorts by name, so the order of items in the pool does not affect a comparison. A
    // later item of the same name replaces the line of an earlier one.
    std::map<std::string, std::string> lines;
    auto items = pool.make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*items); !it.at_end(); it.next_item()) {
        auto* item = static_cast<Qx_Pool_Item*>(it.current_item());
        // An item without a description starts with a blank: a note that has one source gives "
        // source=Src 'A' creator=Ann O'Neil". Notes and sources are added in list order, so a
        // change of their order shows up as a difference.
        std::string line;
        if (Qx_Ref<Qx_Glossary> glossary = item->find_description()) {
            line += "desc=" + glossary->text();
        }
        auto notes = item->notes();
        for (Qx_List_Iterator n(*notes); !n.at_end(); n.next_item()) {
            line += " note=" + n.current_item()->name_text();
        }
        auto sources = item->sources();
        for (Qx_List_Iterator s(*sources); !s.at_end(); s.next_item()) {
            line += " source=" + s.current_item()->name_text();
        }
        line += " creator=" + item->creator();
        lines[item->name()] = line;
    }
    return lines;
}

// The constructor reports through status whether the store could be set up. On failure the result
// is null, so callers assert on it before they use the project.
std::unique_ptr<Qx3_Project> empty_project() {
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    return succeeded(status) ? std::move(project) : nullptr;
}

// Holds one exported database with the project it came from and an empty project to read into.
// Tests may change the database or the import info between SetUp and run.
class Import_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter outlives the fixture object, so each SetUp gets its own data source and
        // file, "Kx Import 1" with import1.db, then "Kx Import 2" with import2.db. This also lets
        // a test call SetUp again for each of its cases.
        static int made = 0;
        dsn = "Kx Import " + std::to_string(++made);
        database = scratch.file("import" + std::to_string(made) + ".db");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(dsn, database));
        // Points the user configuration directory at the scratch directory for as long as this
        // object lives.
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
        source = make_tricky_project();
        ASSERT_NE(source, nullptr);
        Stopping_Status exporting;
        // The export returns a value only when something went wrong, so an empty result is the
        // success case.
        ASSERT_FALSE(export_project(*source, dsn, 1, exporting, toolkit).has_value());
        target = empty_project();
        ASSERT_NE(target, nullptr);
        // The import finds its project by these two texts. The version is passed as text, which
        // lets a test put in something that is not a number.
        info.texts[Qx_ODBC_Tables::project_name_text] = source->name();
        info.texts[Qx_ODBC_Tables::project_version_text] = "1";
    }

    // Reads the database into the given project over a connection of its own. A failed ASSERT
    // leaves only this function, not the test that called it. Messages go to the fixture's info,
    // so two runs in a row add to the same list.
    void run(Qx3_Project& into) {
        ODBC_Class connection(dsn.c_str(), toolkit);
        ASSERT_NE(connection.connected(), 0);
        odbcstream stream(connection);
        Pool_Reader reader(into, stream, status, info);
        reader.import_own_schema();
    }

    // Changes the database file directly through SQLite, without ODBC, so a test can store rows
    // the export would not write.
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        // EXPECT and not ASSERT, so that the database is still closed after a statement fails.
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Gives each message as its code, a colon and its text, in list order. A message of code 15
    // without text becomes "15:".
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (auto* node = info.messages.head(); node != nullptr; node = node->next) {
            out.push_back(std::to_string(node->item->code()) + ":" + node->item->text);
        }
        return out;
    }

    // Declared first and so destroyed last: the members after it that use its path are gone by
    // then.
    Scratch_Dir scratch;
    std::unique_ptr<Scoped_Env> settings;
    std::string dsn;
    std::string database;
    std::unique_ptr<Qx3_Project> source;
    std::unique_ptr<Qx3_Project> target;
    Qx_Import_Info info;
    Stopping_Status status;
    Recording_Toolkit toolkit;
};

TEST_F(Import_Test, pools_summary_and_unknowns_come_back_as_exported) {
    run(*target);
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_EQ(target->name(), source->name());
    EXPECT_EQ(target->creator(), source->creator());
    EXPECT_EQ(target->used_at(), source->used_at());
    // The model holds this letter as the single byte E9, while the SQL in the tests below writes
    // such letters as two UTF-8 bytes. The comparison therefore also covers the conversion in both
    // directions.
    EXPECT_EQ(target->load_description()->text(), "Plan: 'x'; -- \xE9");
    EXPECT_EQ(pool_lines(target->source_pool()), pool_lines(source->source_pool()));
    EXPECT_EQ(pool_lines(target->note_pool()), pool_lines(source->note_pool()));
    EXPECT_EQ(pool_lines(target->property_pool()), pool_lines(source->property_pool()));
    ASSERT_EQ(info.unknowns.count(), 1);
    EXPECT_EQ(info.unknowns.item_at(0)->name_text(), "Unknown \xE4");
    EXPECT_EQ(status.counter_label, "Records read:");
}

TEST_F(Import_Test, an_existing_item_of_the_same_name_is_combined_not_doubled) {
    // Made before the read, so the exported source of the same name finds it by name.
    Qx_Ref<Qx_Source> existing = target->create_source("Src 'A'");
    existing->set_creator("Someone else");
    run(*target);
    EXPECT_EQ(pool_lines(target->source_pool()).size(), 1U);
    // Combined: the remark's source is the item that was there before.
    EXPECT_EQ(pool_lines(target->note_pool())["Remark \xE9"], " source=Src 'A' creator=Ann O'Neil");
    // Combining leaves the creator that was already there, although the exported source has its
    // own.
    EXPECT_EQ(existing->creator(), "Someone else");
}

TEST_F(Import_Test, reading_twice_keeps_property_values_as_stored) {
    // Gives element 26, a note, the value v'1 for the property "Plain use". The doubled quote is
    // SQL quoting for a single one.
    sql("INSERT INTO Property_of_Element VALUES (NULL,NULL,NULL,'26','v''1','Plain use',NULL,"
        "NULL,NULL,'" +
        std::string("Tom''s Plant; --\xC3\xA4") + "',1)");
    run(*target);
    // The second read meets the items the first one made. The value must then still be v'1,
    // neither doubled nor extended.
    run(*target);
    auto notes = target->note_pool().make_item_list(false, nullptr);
    std::string value;
    for (Qx_List_Iterator it(*notes); !it.at_end(); it.next_item()) {
        auto* note = static_cast<Qx_Pool_Item*>(it.current_item());
        // Notes without this property give an empty reference and leave the value as it is, so an
        // empty string at the end means that none had it.
        if (Qx_Ref<Qx_Glossary> glossary = note->find_value_glossary("Plain use")) {
            value = glossary->text();
        }
    }
    EXPECT_EQ(value, "v'1");
}

// One fixture per defect of the detail rows: a row the reading passes over leaves the rows
// after it to come in (the bad row stands first), a table that is gone ends the reading with
// its message and keeps what was read before it.
TEST_F(Import_Test, a_bad_detail_row_is_passed_over_and_a_missing_table_stops_the_reading) {
    // The project name and version as SQL values. The detail rows repeat this pair after an
    // element key, so it is spliced into each statement.
    const std::string project = "'Tom''s Plant; --\xC3\xA4',1";
    // The remark's note row and the note's property row, put back after the bad row.
    const std::string note_row =
        "INSERT INTO Element_Note VALUES ('27'," + project + ",'26'," + project + ")";
    const std::string value_row =
        "INSERT INTO Property_of_Element VALUES (NULL,NULL,NULL,'26','kept','Plain use',NULL,"
        "NULL,NULL," +
        project + ")";
    // The damage statements run in order, which fixes the order of the rows. The messages hold
    // codes only, and a null note_line marks the case in which the reading ends early.
    struct Case {
        const char* name;
        std::vector<std::string> damage;
        std::vector<std::string> messages;
        // What the note "Note'); ..." holds after the read.
        const char* note_line;
        const char* value;
    };
    const std::string note = "Note'); DROP TABLE Project; --";
    const Case cases[] = {
        {"a note reference of key 0",
         {"DELETE FROM Element_Note WHERE has_Qx_Component_Hexaity = '26'",
          "INSERT INTO Element_Note VALUES ('0'," + project + ",'26'," + project + ")", note_row,
          value_row},
         {"13:"},
         " note=Remark \xE9 creator=Ann O'Neil",
         "kept"},
        {"a property row short of its name",
         {"INSERT INTO Property_of_Element VALUES (NULL,NULL,NULL,'26','lost',NULL,NULL,NULL,"
          "NULL," +
              project + ")",
          value_row},
         {},
         " note=Remark \xE9 creator=Ann O'Neil",
         "kept"},
        {"a note reference to no element",
         {"DELETE FROM Element_Note WHERE has_Qx_Component_Hexaity = '26'",
          "INSERT INTO Element_Note VALUES ('999'," + project + ",'26'," + project + ")", note_row,
          value_row},
         {"15:"},
         " note=Remark \xE9 creator=Ann O'Neil",
         "kept"},
        // The notes are read before the sources: the source pool came in, the note pool's
        // reading ends at the first element whose sources it asks for.
        {"a missing table", {"DROP TABLE Element_Source", value_row}, {"0:"}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info.messages.clear();
        info.unknowns.clear();
        // Each case starts from a new export and an empty target. SetUp does not clear the two
        // lists of the import info, so that is done just before it.
        SetUp();
        for (const std::string& statement : c.damage) {
            sql(statement);
        }
        run(*target);
        std::vector<std::string> got = messages();
        for (std::string& message : got) {
            // Keeps the code and its colon and drops the text, so "13:" followed by some text is
            // compared as "13:".
            message = message.substr(0, message.find(':') + 1);
        }
        EXPECT_EQ(got, c.messages);
        const auto notes = pool_lines(target->note_pool());
        std::string value;
        if (c.note_line != nullptr) {
            ASSERT_EQ(notes.count(note), 1U);
            EXPECT_EQ(notes.at(note), c.note_line);
            EXPECT_EQ(pool_lines(target->source_pool()), pool_lines(source->source_pool()));
            EXPECT_EQ(pool_lines(target->property_pool()), pool_lines(source->property_pool()));
            auto items = target->note_pool().make_item_list(false, nullptr);
            for (Qx_List_Iterator it(*items); !it.at_end(); it.next_item()) {
                auto* item = static_cast<Qx_Pool_Item*>(it.current_item());
                if (Qx_Ref<Qx_Glossary> glossary = item->find_value_glossary("Plain use")) {
                    value = glossary->text();
                }
            }
        } else {
            // The reader takes sources, then notes, then properties. The one source is in, and the
            // property pool is never reached.
            EXPECT_EQ(pool_lines(target->source_pool()).size(), 1U);
            EXPECT_TRUE(pool_lines(target->property_pool()).empty());
        }
        // With the table missing this stays empty, although the value row was inserted, because
        // the details of the note were not read.
        EXPECT_EQ(value, c.value);
    }
}

struct Bad_Case {
    const char* name;
    const char* version;
    const char* damage; // SQL run on the database before the read
    // Compared in full when it is not empty, so "15:" means code 15 with no text at all. An empty
    // string asks only for a message of code 0, whatever its text.
    const char* first_message;
};

TEST_F(Import_Test, a_bad_database_gives_its_message_and_stops_cleanly) {
    const Bad_Case cases[] = {
        {"version not a number", "1; DROP TABLE Project", "",
         "0:Table Project, project \"Tom's Plant; --\xE4\": the version \"1; DROP TABLE "
         "Project\" is not a whole number of 1 or more."},
        {"version zero", "0", "", ""},
        {"no project row", "2", "", "15:"},
        {"two project rows", "1", "INSERT INTO Project SELECT * FROM Project", "15:"},
        {"another format", "1", "UPDATE Project SET Qx_Format = 4", "19:"},
        {"note key not a number", "1",
         "UPDATE Element_Note SET for_Qx_Component_Hexaity = 'x7' WHERE "
         "for_Qx_Component_Hexaity = '27'",
         "0:Table Element_Note, row 1: column 1 holds \"x7\", not a key."},
        {"missing table", "1", "DROP TABLE Element_Source", ""},
        {"empty element name", "1",
         "UPDATE Kalvex_Element SET Element_Name = '' WHERE Qx_Component_Hexaity = '25'", "6:"},
        {"duplicate keys", "1",
         "INSERT INTO Kalvex_Element SELECT * FROM Kalvex_Element WHERE "
         "Qx_Component_Hexaity = '25'",
         "15:"},
    };
    for (const Bad_Case& c : cases) {
        SCOPED_TRACE(c.name);
        info.messages.clear();
        info.unknowns.clear();
        info.changed_descriptions.clear();
        SetUp();
        // Must come after SetUp, which puts the version back to "1".
        info.texts[Qx_ODBC_Tables::project_version_text] = c.version;
        if (*c.damage != 0) {
            sql(c.damage);
        }
        run(*target);
        const auto got = messages();
        ASSERT_FALSE(got.empty());
        if (*c.first_message != 0) {
            EXPECT_EQ(got.front(), c.first_message);
        } else {
            EXPECT_EQ(got.front().substr(0, 2), "0:") << got.front();
        }
        // The export holds one source. Some cases stop before the source pool is read and others
        // after it, so both none and one are right.
        EXPECT_LE(pool_lines(target->source_pool()).size(), 1U);
    }
}

// The same round trip through the test run's PostgreSQL server: plain identifiers, the
// server's own case, the name bound as a parameter.
TEST(Import_Pg, pools_come_back_from_postgresql) {
    const odbc_test::Pg_Server server = odbc_test::pg_server();
    // Without a server the test is skipped on a developer's machine but fails where the variable
    // CI is "true", so that a missing server cannot go unnoticed there.
    if (server.host.empty()) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") {
            FAIL() << "no PostgreSQL test server (tests/support/pg_test_server) in CI";
        }
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    Recording_Toolkit toolkit;
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Pg Import Admin", server));
    // The process id keeps test runs that share a server at the same time from using the same
    // database.
    const std::string database = "kx_import_" + std::to_string(::getpid());
    {
        // The administration connection is used only to make the database and closes at the end of
        // this block. The schema and the export go through a second data source that names the new
        // database.
        ODBC_Class admin("Kx Pg Import Admin", toolkit);
        ASSERT_EQ(admin.connected(), 1);
        ASSERT_EQ(admin.execute("DROP DATABASE IF EXISTS " + database), 1);
        ASSERT_EQ(admin.execute("CREATE DATABASE " + database), 1);
    }
    odbc_test::Pg_Server target_server = server;
    target_server.database = database;
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Pg Import", target_server));
    {
        ODBC_Class schema("Kx Pg Import", toolkit);
        ASSERT_EQ(schema.connected(), 1);
        for (const std::string& statement : schema_statements()) {
            ASSERT_EQ(schema.execute(statement), 1) << statement;
        }
    }
    Scratch_Dir scratch;
    const Scoped_Env settings("XDG_CONFIG_HOME", scratch.path());
    auto source = make_tricky_project();
    ASSERT_NE(source, nullptr);
    // A description past 256 characters, in a note.
    Qx_Ref<Qx_Note> long_note = source->create_note("Long \xE9");
    // With the five characters added below, the description is 705 characters long. The quote and
    // the dashes at its end would break a statement that had the text pasted in unquoted.
    const std::string long_text(700, 'x');
    long_note->description()->replace_text(long_text + "'; --");
    Stopping_Status exporting;
    ASSERT_FALSE(export_project(*source, "Kx Pg Import", 1, exporting, toolkit).has_value());

    auto target = empty_project();
    ASSERT_NE(target, nullptr);
    Qx_Import_Info info;
    info.texts[Qx_ODBC_Tables::project_name_text] = source->name();
    info.texts[Qx_ODBC_Tables::project_version_text] = "1";
    Stopping_Status status;
    {
        ODBC_Class connection("Kx Pg Import", toolkit);
        ASSERT_EQ(connection.connected(), 1);
        odbcstream stream(connection);
        Pool_Reader reader(*target, stream, status, info);
        reader.import_own_schema();
    }
    // The message text is streamed only on failure, when the count is not 0 and the list has a
    // head.
    EXPECT_EQ(info.messages.count(), 0) << info.messages.head()->item->text;
    EXPECT_EQ(target->name(), source->name());
    EXPECT_EQ(pool_lines(target->source_pool()), pool_lines(source->source_pool()));
    EXPECT_EQ(pool_lines(target->note_pool()), pool_lines(source->note_pool()));
    EXPECT_EQ(pool_lines(target->property_pool()), pool_lines(source->property_pool()));
    EXPECT_EQ(info.unknowns.count(), 1);
    // The server keeps unquoted names in lower case; the check follows it.
    EXPECT_TRUE(has_expected_table("Kx Pg Import", expected_table(false)));
    EXPECT_FALSE(has_expected_table("Kx Pg Import", expected_table(true)));
}

TEST_F(Import_Test, the_source_must_hold_the_expected_table) {
    EXPECT_TRUE(has_expected_table(dsn, expected_table(false)));
    EXPECT_FALSE(has_expected_table(dsn, expected_table(true)));
    // The beginning of a table name is not enough; the whole name has to match.
    EXPECT_FALSE(has_expected_table(dsn, "Kalvex_Elem"));
    // A data source that does not exist gives a plain false, the same answer as a missing table.
    EXPECT_FALSE(has_expected_table("Kx No Such Source", expected_table(false)));
}

TEST_F(Import_Test, the_project_list_and_its_checks) {
    // Adds three rows after the exported one, so the list has four entries and the indexes used
    // below are 0 for the exported project, 1 for the empty name, 2 for "Old" and 3 for "Next".
    sql("INSERT INTO Project (Project_Name, Project_Version, Qx_Format) VALUES ('', 2, 3), "
        "('Old', 0, 3), ('Next', 7, 1)");
    ODBC_Class connection(dsn.c_str(), toolkit);
    odbcstream stream(connection);
    const auto projects = list_stored_projects(stream, false);
    ASSERT_TRUE(projects.has_value());
    ASSERT_EQ(projects->size(), 4U);
    EXPECT_EQ((*projects)[0].list_line(), source->name() + ", version: 1");
    struct Case {
        const char* name;
        std::optional<std::size_t> selection;
        Project_Choice choice;
    };
    // "Next" has format 1 and is still accepted, so this step does not judge the format. Only the
    // selection, the name and the version can turn a choice down.
    const Case cases[] = {
        {"nothing selected", std::nullopt, Project_Choice::no_selection},
        {"empty name", 1, Project_Choice::name_error},
        {"version below 1", 2, Project_Choice::version_error},
        {"another format is handed on", 3, Project_Choice::chosen},
        {"the exported one", 0, Project_Choice::chosen},
    };
    for (const Case& c : cases) {
        Qx_Import_Info session;
        EXPECT_EQ(choose_stored_project(*projects, c.selection, false, session), c.choice)
            << c.name;
    }
    Qx_Import_Info session;
    // The chosen project fills three texts: name, version and format. With false the format is the
    // stored 1; with true the next call gives "3" for the same row.
    ASSERT_EQ(choose_stored_project(*projects, 3, false, session), Project_Choice::chosen);
    EXPECT_EQ(session.texts[0], "Next");
    EXPECT_EQ(session.texts[1], "7");
    EXPECT_EQ(session.texts[2], "1");
    ASSERT_EQ(choose_stored_project(*projects, 3, true, session), Project_Choice::chosen);
    EXPECT_EQ(session.texts[2], "3");
    // An empty list is reported as such even though a selection is given, so index 0 is not looked
    // up in it.
    EXPECT_EQ(choose_stored_project({}, 0, false, session), Project_Choice::no_project);
    EXPECT_STREQ(project_choice_text(Project_Choice::no_project), "No Project in Database!");
}

// One merge of an incoming description into an old one. Mode 0 replaces, 1 combines, 2 ignores and
// 3 leaves the decision to the user.
struct Merge_Case {
    const char* name;
    int mode;
    const char* old_text;
    const char* incoming;
    const char* expected;
    // True when the item must end up in changed_descriptions, with the incoming text kept as its
    // alternative description.
    bool listed;
};

TEST_F(Import_Test, description_merges_by_mode) {
    // Combining puts the line break in front of the new text without looking at the old one, hence
    // "\r\nnew" for an empty description. In mode 3 only two different texts, with the old one not
    // empty, are set aside for a decision.
    const Merge_Case cases[] = {
        {"incoming replaces", 0, "old", "new", "new", false},
        {"incoming empty changes nothing", 0, "old", "", "old", false},
        {"combine adds a line", 1, "old", "new", "old\r\nnew", false},
        {"combine on empty starts with a break", 1, "", "new", "\r\nnew", false},
        {"prompt on empty takes it", 3, "", "new", "new", false},
        {"prompt on equal changes nothing", 3, "same", "same", "same", false},
        {"prompt on different keeps it aside", 3, "old", "new", "old", true},
        {"ignore", 2, "old", "new", "old", false},
    };
    ODBC_Class connection(dsn.c_str(), toolkit);
    odbcstream stream(connection);
    for (const Merge_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qx_Import_Info local;
        // The info belongs to one case, so its mode and its list of changed descriptions do not
        // carry over to the next.
        local.merge_mode = c.mode;
        Pool_Reader reader(*target, stream, status, local);
        // Named after the case, so each case has an item of its own in the shared target project.
        Qx_Ref<Qx_Source> item = target->create_source(c.name);
        item->description()->replace_text(c.old_text);
        // Called directly, without an import, so the only text merged is the one from the table.
        reader.merge_description(*item, c.incoming);
        EXPECT_EQ(item->description()->text(), c.expected);
        EXPECT_EQ(local.changed_descriptions.count(), c.listed ? 1 : 0);
        if (c.listed) {
            EXPECT_EQ(item->alt_description(), c.incoming);
        }
    }
}

// The text has to begin with the keyword, after blanks and without regard to case. "Drafted"
// therefore counts as draft and gives 1, while "Draf" is too short and gives 0, as an empty text
// does.
TEST(Import_Words, keyword_prefix_and_review_status) {
    EXPECT_EQ(Qx_ODBC_Tables::status_code_from_text("   draft copy"), 1);
    EXPECT_EQ(Qx_ODBC_Tables::status_code_from_text("RECOMMENDED"), 2);
    EXPECT_EQ(Qx_ODBC_Tables::status_code_from_text("Publication"), 3);
    EXPECT_EQ(Qx_ODBC_Tables::status_code_from_text("Drafted"), 1);
    EXPECT_EQ(Qx_ODBC_Tables::status_code_from_text("Draf"), 0);
    EXPECT_EQ(Qx_ODBC_Tables::status_code_from_text(""), 0);
}

// Blanks around the number and a plus sign are accepted; a blank inside it or a fraction is not.
// The twenty nines exceed 64 bits and must give no value instead of a wrapped one.
TEST(Import_Words, cell_numbers_are_whole_and_in_range) {
    EXPECT_EQ(cell_number(" 42 ", 0, 100), 42);
    EXPECT_EQ(cell_number("+7", 0, 100), 7);
    EXPECT_FALSE(cell_number("", 0, 100));
    EXPECT_FALSE(cell_number("4 2", 0, 100));
    EXPECT_FALSE(cell_number("101", 0, 100));
    EXPECT_FALSE(cell_number("-1", 0, 100));
    EXPECT_FALSE(cell_number("99999999999999999999", 0, 100));
    EXPECT_FALSE(cell_number("1.5", 0, 100));
}

TEST(Import_Planning, hex_pair_value) {
    // "7B" is 7 * 16 + 11 = 123. Only two upper-case digits count, and -1 lies outside 0 to 255,
    // so a refusal cannot be taken for a byte.
    const std::pair<const char*, int> cases[] = {
        {"00", 0},   {"7B", 123}, {"FF", 255}, {"ff", -1}, {"0", -1},
        {"000", -1}, {"G0", -1},  {"", -1},    {" 1", -1},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(Qx_ODBC_Import::hex_pair_value(text), value) << text;
    }
}

// Writes each byte as two upper-case digits, the form hex_pair_value accepts: "O" is 4F.
std::string hex(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // The cast keeps bytes from 80 up from becoming a negative index where char is signed.
        out += digits[static_cast<unsigned char>(c) / 16];
        out += digits[static_cast<unsigned char>(c) % 16];
    }
    return out;
}

TEST(Import_Planning, task_notes_from_hex_rtf) {
    const std::string head = "{\\rtf1\\ansi\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    struct Case {
        const char* name;
        std::string hex;
        std::optional<std::string> text;
    };
    // Text counts only up to the last \par after the head, so "tail" is dropped and "One" without
    // a \par gives nothing. A result without a value is kept for input that is not hexadecimal;
    // readable input that holds no text gives an empty string.
    const Case cases[] = {
        {"two paragraphs, tail dropped", hex(head + "One\\par\ntwo\\par tail}"), "One\ntwo"},
        {"no paragraph mark", hex(head + "One}"), ""},
        {"no marker", hex("{\\rtf1 One\\par two}"), ""},
        {"brace before the body", hex("}" + head + "One\\par"), ""},
        {"odd digit count loses the last", hex(head + "A\\par}") + "4", "A"},
        {"zero bytes add nothing", hex(head) + "00" + hex("B\\par}"), "B"},
        {"not hexadecimal", hex(head) + "ZZ", std::nullopt},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Qx_ODBC_Import::task_notes_text(c.hex), c.text) << c.name;
    }
}

// The input is placed between fixed lines joined by CR LF, with no break after the last one.
TEST(Import_Planning, start_date_and_resource_texts) {
    EXPECT_EQ(Qx_ODBC_Import::start_date_description("1/2/2001"),
              "Type:  Integer\r\nValue\r\n1/2/2001\r\nEnd  Value\r\nDescription\r\n"
              "End  Description");
    // The whole text is compared, spacing included: "End  Sim_Widget" has two blanks but "End
    // Sim_Shared" has one.
    EXPECT_EQ(Qx_ODBC_Import::resource_simulation_text("Crane"),
              "Sim_Widget\r\nAlias:  Crane\r\nIcon:  1\r\nEnd  Sim_Widget\r\nSim_Shared\r\n"
              "Quantity:  1\r\nEnd Sim_Shared");
}

} // namespace
