/*
 * Checks three helpers that prepare an export target: reading a version number from typed text,
 * turning a typed database name into a path, and listing the tables that hold a stored project.
 * The first two run tables of inputs and expected results. The third parses the CREATE TABLE
 * statements of the schema and compares them with the list in both directions, so schema and list
 * cannot drift apart unnoticed.
 */
#include "database/Export_Target_Check.h"

#include "tests/database/Export_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace {

TEST(Export_Target_Check, version_texts_read_as_their_leading_number) {
    struct Case {
        const char* text;
        // Empty when the text gives no number or one outside the 32-bit range; 0 is a valid
        // version and must stay distinct from that.
        std::optional<std::int32_t> version;
    };
    // Leading blanks, zeros and trailing words are tolerated, but a sign must touch its digits:
    // "-3" is -3 while "- 3" is nothing. The lowest value is spelt -2147483647 - 1 because
    // 2147483648 does not fit a 32-bit int before the minus is applied.
    const Case cases[] = {
        {"5", 5},
        {"07", 7},
        {"  12 drafts", 12},
        {"-3", -3},
        {"+4", 4},
        {"0", 0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"- 3", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(version_number(c.text), c.version) << '"' << c.text << '"';
    }
}

TEST(Export_Target_Check, a_bare_name_goes_beside_the_project) {
    struct Case {
        const char* typed;
        const char* project;
        const char* path;
    };
    // A typed directory, relative or absolute, leaves the text as it is, without even an added
    // extension. A bare name takes the project's directory, and ".mdb" only if it has no
    // extension; a project without a directory adds none.
    const Case cases[] = {
        {"Plant", "/home/ann/models/line.TLM", "/home/ann/models/Plant.mdb"},
        {"Plant.db", "/home/ann/models/line.TLM", "/home/ann/models/Plant.db"},
        {"out/Plant", "/home/ann/models/line.TLM", "out/Plant"},
        {"/tmp/Plant", "/home/ann/models/line.TLM", "/tmp/Plant"},
        {"Plant", "", "Plant.mdb"},
        {"Plant", "NONAME.TLM", "Plant.mdb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(new_database_path(c.typed, c.project), c.path) << c.typed;
    }
}

// Every table of the schema that names a project in its rows is emptied of a stored project,
// by the first pair of name and version columns of its own; Data_Type alone is shared.
TEST(Export_Target_Check, every_table_of_a_stored_project_is_listed) {
    std::map<std::string, std::vector<std::string>> columns;
    const std::regex create(R"(CREATE TABLE\s+("?\w+"?)\s*\(([^;]*)\))");
    for (const std::string& statement : schema_statements()) {
        std::smatch match;
        if (!std::regex_search(statement, match, create)) {
            continue;
        }
        // The type is optional, so other words followed by a blank, such as NOT in "id INTEGER NOT
        // NULL", are collected too. That is enough for the lookups below, which only ask whether a
        // name occurs.
        const std::regex column(R"((\w+)\s+(TEXT|INTEGER|REAL|BLOB)?)");
        const std::string body = match[2];
        for (auto it = std::sregex_iterator(body.begin(), body.end(), column);
             it != std::sregex_iterator(); ++it) {
            columns[match[1]].push_back((*it)[1]);
        }
    }
    // Guards the parsing itself: if the pattern stopped matching the schema, the last loop would
    // have nothing to check and pass.
    ASSERT_GT(columns.size(), 60U);
    std::set<std::string> listed;
    for (const Stored_Project_Table& table : stored_project_tables()) {
        const std::string name(table.table);
        EXPECT_TRUE(listed.insert(name).second) << "twice: " << name;
        // Ends the test before columns[name] could insert an empty entry for an unknown table.
        ASSERT_TRUE(columns.count(name) != 0) << "not in the schema: " << name;
        const auto& own = columns[name];
        EXPECT_NE(std::find(own.begin(), own.end(), table.name_column), own.end()) << name;
        EXPECT_NE(std::find(own.begin(), own.end(), table.version_column), own.end()) << name;
    }
    // The reverse direction: a table added to the schema but not to the list fails here.
    for (const auto& [name, own] : columns) {
        if (name != "Data_Type") {
            EXPECT_EQ(listed.count(name), 1U) << "missing: " << name;
        }
    }
}

} // namespace
