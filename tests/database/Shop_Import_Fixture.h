#pragma once

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_ODBC_Import_Qx3.h"
#include "database/Qx_ODBC_Tables.h"
#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The statements of an SQL fixture file: one a line, comment lines left out.
std::vector<std::string> fixture_statements(const std::string& name);

// The rename affix of the fixture's session.
inline constexpr const char* kAffix = "_x";

// A project in memory with nothing in it; null when it cannot be made.
std::unique_ptr<Qx3_Project> empty_project();

// A type word of an element table (and the second word of a junction's logic), the value
// it stands for and the messages it gives.
struct Word_Case {
    const char* first;
    const char* second;
    std::int32_t value;
    std::vector<int> codes;
};

// One SQLite database made from the template and the shop fixture, and the import of it into
// a target project.
class Db_Import : public ::testing::Test {
protected:
    void SetUp() override {
        static int made = 0;
        dsn = "Kx Idef3 Import " + std::to_string(++made);
        database = scratch.file("shop" + std::to_string(made) + ".db");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(dsn, database));
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
        const auto statements = fixture_statements("shop.sql");
        ASSERT_FALSE(statements.empty());
        for (const std::string& statement : statements) {
            sql(statement);
        }
        target = empty_project();
        ASSERT_NE(target, nullptr);
        reset_info();
    }
    void TearDown() override { info.reset(); }

    void reset_info() {
        info = std::make_unique<Qx3_Import_Info>();
        info->texts[Qx_ODBC_Tables::project_name_text] = "Shop";
        info->texts[Qx_ODBC_Tables::project_version_text] = "1";
        info->rename_affix = kAffix;
    }

    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db) << " in " << statement;
        sqlite3_close(db);
    }

    // Runs the whole reader; status may press Stop.
    void run(Stopping_Status& with, const std::string& source = {}) {
        ODBC_Class connection((source.empty() ? dsn : source).c_str(), toolkit);
        ASSERT_NE(connection.connected(), 0);
        odbcstream stream(connection);
        Qx3_ODBC_Import_Qx3 reader(*target, stream, with, *info);
        reader.import_own_schema();
    }
    void run() { run(status); }

    // Runs one call on a reader of the database.
    template <class Call> void with_reader(Call call) {
        ODBC_Class connection(dsn.c_str(), toolkit);
        ASSERT_NE(connection.connected(), 0);
        odbcstream stream(connection);
        Qx3_ODBC_Import_Qx3 reader(*target, stream, status, *info);
        call(reader);
    }

    // Runs call with what a section reader is made with: table services of the database and a
    // fresh import context of the target; messages go to the session.
    template <class Call> void with_services(Call call) {
        ODBC_Class connection(dsn.c_str(), toolkit);
        ASSERT_NE(connection.connected(), 0);
        odbcstream stream(connection);
        Qx_ODBC_Tables tables(*target, stream, status, *info);
        Qx3_Import_Context cx(*target, *info);
        call(tables, cx);
    }

    // Each case's value as read answers it, and the messages that gave (none, or message 7
    // for a word the reader does not know).
    template <class Read> void check_words(const std::vector<Word_Case>& cases, Read read) {
        for (const Word_Case& row : cases) {
            SCOPED_TRACE(std::string(row.first) + " / " + row.second);
            EXPECT_EQ(read(row), row.value);
            EXPECT_EQ(codes(), row.codes);
            info->messages.clear();
        }
    }

    std::vector<int> codes() const {
        std::vector<int> out;
        for (auto* node = info->messages.head(); node != nullptr; node = node->next) {
            out.push_back(node->item->code());
        }
        return out;
    }
    std::string first_text() const {
        auto* node = info->messages.head();
        return node == nullptr ? std::string() : node->item->text;
    }

    Scratch_Dir scratch;
    std::unique_ptr<Scoped_Env> settings;
    std::string dsn;
    std::string database;
    std::unique_ptr<Qx3_Project> target;
    std::unique_ptr<Qx3_Import_Info> info;
    Stopping_Status status;
    Recording_Toolkit toolkit;
};
