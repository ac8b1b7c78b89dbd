/*
 * Gives a test an empty database file, an open connection to it and two ways to reach the data:
 * run() goes through that connection, sqlite3_says() through a separate process that sees what has
 * been committed to the file. Comparing the two shows whether a value really reached the file.
 */
#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

// A scratch SQLite file opened through the record-set layer; tables are made through the same
// connection.
class Ado_Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = scratch_.file("plan.db");
        // An empty file is a valid empty SQLite database. It has to be there before Open, which
        // refuses a missing file.
        ASSERT_TRUE(write_file_bytes(path_, ""));
        connection_ = ado::make_connection();
        ASSERT_EQ(connection_->Open(connection_text(path_)), ado::ok) << ado::err().description;
    }

    static std::string connection_text(const std::string& path) {
        return "Driver={Microsoft Access Driver (*.mdb)};DBQ=" + path;
    }

    // A failing statement ends run() but not the test that called it, since ASSERT returns from
    // the function it stands in.
    void run(std::initializer_list<const char*> statements) {
        for (const char* sql : statements) {
            ASSERT_EQ(connection_->Execute(sql), ado::ok) << sql << ": " << ado::err().description;
        }
    }

    // What the sqlite3 program prints for a query on the file: the second reader.
    std::string sqlite3_says(const std::string& query) const {
        // The shell sees the query inside double quotes, so SQL text in single quotes passes
        // through unchanged.
        const std::string command = "sqlite3 '" + path_ + "' \"" + query + "\"";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string out;
        std::array<char, 256> buffer{};
        while (pipe &&
               fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) {
            out += buffer.data();
        }
        return out;
    }

    // Declared first and so destroyed last: connection_ is released before the scratch directory
    // object ends.
    Scratch_Dir scratch_;
    std::string path_;
    ado::Connection_Ref connection_;
};
