#pragma once

// The PostgreSQL 15 server of a database benchmark: started by the program at first use (a
// fresh cluster in a scratch folder, by the tests' own tests/support/pg_test_server) and
// stopped at its end, and fresh databases on it holding the schema, each behind its own data
// source. Needs KX_PG_SERVER_SCRIPT and KX_SCHEMA_FILE defined.
#include "Odbcstre/ODBC_Class.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace pg_bench {

// The server this program started, or an empty host when none could be started.
class Pg_Run {
public:
    static const odbc_test::Pg_Server& server() {
        static const Pg_Run run;
        return run.server_;
    }

private:
    Pg_Run() {
        odbc_test::folder();
        folder_ = scratch_.file("pg");
        const std::string start =
            std::string("'") + KX_PG_SERVER_SCRIPT + "' start '" + folder_ + "' >/dev/null 2>&1";
        if (std::system(start.c_str()) != 0) {
            return;
        }
        std::ifstream ready(folder_ + "/ready");
        odbc_test::Pg_Server server;
        std::getline(ready, server.host);
        std::getline(ready, server.port);
        std::getline(ready, server.user);
        std::getline(ready, server.database);
        if (ready && odbc_test::add_pg_source("Kx Bench Pg Admin", server)) {
            server_ = server;
        }
    }
    ~Pg_Run() {
        const std::string stop =
            std::string("'") + KX_PG_SERVER_SCRIPT + "' stop '" + folder_ + "' >/dev/null 2>&1";
        (void)std::system(stop.c_str());
    }
    Pg_Run(const Pg_Run&) = delete;
    Pg_Run& operator=(const Pg_Run&) = delete;

    Scratch_Dir scratch_;
    std::string folder_;
    odbc_test::Pg_Server server_;
};

inline std::vector<std::string> schema_statements() {
    std::ifstream in(KX_SCHEMA_FILE);
    std::string line;
    std::string text;
    while (std::getline(in, line)) {
        if (line.rfind("--", 0) != 0) {
            text += line + "\n";
        }
    }
    std::vector<std::string> statements;
    std::string statement;
    for (const char c : text) {
        if (c != ';') {
            statement += c;
            continue;
        }
        if (statement.find_first_not_of(" \n") != std::string::npos) {
            statements.push_back(statement);
        }
        statement.clear();
    }
    return statements;
}

// A fresh database with the schema on the server, behind its own data source; an empty dsn
// when that could not be made.
struct Pg_Target {
    std::string dsn;

    Pg_Target() {
        static int serial = 0;
        const odbc_test::Pg_Server& server = Pg_Run::server();
        if (server.host.empty()) {
            return;
        }
        ++serial;
        odbc_test::Pg_Server target = server;
        target.database = "kx_bench_" + std::to_string(serial);
        Recording_Toolkit toolkit;
        {
            ODBC_Class admin("Kx Bench Pg Admin", toolkit);
            if (admin.execute("DROP DATABASE IF EXISTS " + target.database) == 0 ||
                admin.execute("CREATE DATABASE " + target.database) == 0) {
                return;
            }
        }
        const std::string name = "Kx Bench Pg " + std::to_string(serial);
        if (!odbc_test::add_pg_source(name, target)) {
            return;
        }
        ODBC_Class schema(name.c_str(), toolkit);
        for (const std::string& statement : schema_statements()) {
            if (schema.execute(statement) == 0) {
                return;
            }
        }
        dsn = name;
    }
};

} // namespace pg_bench
