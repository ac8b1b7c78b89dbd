#pragma once

#include "bridge/to_model/Conversion_State.h"
#include "platform/ado/Connection.h"
#include "tests/bridge/Recording_User.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

// A scratch planning database, the conversion state pointed at it and at an output file, and
// a recording user.
class Bridge_Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        db_path_ = scratch_.file("plan.mdb");
        out_path_ = scratch_.file("out.txt");
        ASSERT_TRUE(write_file_bytes(db_path_, ""));
    }

    void TearDown() override {
        fw::Conversion_State& state = fw::conversion_state();
        (void)state.output_file.close();
        state.connection.reset();
        state.project_id = 0;
    }

    static std::string fixture(const std::string& name) {
        const char* root = std::getenv("KX_TEST_FIXTURES");
        return std::string(root != nullptr ? root : "tests/fixtures") + "/bridge/" + name;
    }

    // Builds the database with the sqlite3 program from a SQL file of the fixtures.
    void load_sql_fixture(const std::string& name) {
        const std::string command = "sqlite3 '" + db_path_ + "' < '" + fixture(name) + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Builds tables through the record-set layer.
    void run(std::initializer_list<std::string> statements) {
        auto connection = ado::make_connection();
        ASSERT_EQ(connection->Open(connection_text()), ado::ok) << ado::err().description;
        for (const std::string& sql : statements) {
            ASSERT_EQ(connection->Execute(sql), ado::ok) << sql << ": " << ado::err().description;
        }
    }

    std::string connection_text() const {
        return "Driver={Microsoft Access Driver (*.mdb)};DBQ=" + db_path_;
    }

    // Opens the output file and the connection, as the form does, for this project.
    void start(std::int32_t project_id) {
        fw::Conversion_State& state = fw::conversion_state();
        ASSERT_EQ(state.output_file.open_output(out_path_), ado::ok);
        state.connection = ado::make_connection();
        ASSERT_EQ(state.connection->Open(connection_text()), ado::ok) << ado::err().description;
        state.project_id = project_id;
    }

    // The text written so far (the output file is closed first).
    std::string written() {
        (void)fw::conversion_state().output_file.close();
        return read_file_bytes(out_path_);
    }

    Scratch_Dir scratch_;
    std::string db_path_;
    std::string out_path_;
    Recording_User user_;
};

// Lines joined with CR LF, each line ended.
inline std::string crlf(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}
