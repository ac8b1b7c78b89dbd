#pragma once

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_Dump_ODBC.h"
#include "database/Qx3_ODBC_Export_Context.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A small project whose texts hold what SQL text must never splice: quotes, semicolons,
// comment dashes, and Windows-1252 letters (ä é ß as single bytes).
std::unique_ptr<Qx3_Project> make_tricky_project();

// A job status that presses Stop the n-th time the counts are shown while an operation runs.
class Stopping_Status : public Qx_Job_Status {
public:
    std::string stop_during;
    int stop_at_count = 0;
    std::vector<std::string> operations;

    void set_counts(int line_count, int error_count) override;
    void set_operation(const char* text) override;

private:
    int count_calls_ = 0;
};

// Runs one export of project under version into the data source; answers the writer's
// failure (none when it completed).
std::optional<TXOdbcStm> export_project(Qx3_Project& project, const std::string& dsn,
                                        std::int32_t version, Qx_Job_Status& status,
                                        Recording_Toolkit& toolkit);

// The rows of a table read through ODBC, each as its cells joined by '|', sorted, so two
// databases can be compared whatever order they keep.
std::vector<std::string> sorted_rows(const std::string& dsn, const std::string& table);

// The rows of a table as SQLite itself stores them in the file, in insertion order, one line
// each: texts quoted with their quotes doubled (UTF-8 as stored), integers bare, NULL as the
// word.
std::string sqlite_dump(const std::string& database, const std::string& table);

// The tables the pool and note steps fill.
const std::vector<std::string>& pool_step_tables();
// The tables of diagrams, placed elements, links, referents, descriptions, property uses,
// statements, elaborations and object uses.
const std::vector<std::string>& element_step_tables();

// The tables of the simulation step, and those of the attachment, object-link and display
// steps, in the order their reviewed dumps list them.
const std::vector<std::string>& simulation_tables();
const std::vector<std::string>& link_and_display_tables();

// A fresh copy of the template database behind a data source of its own.
struct Template_Copy {
    explicit Template_Copy(const std::string& name);

    Scratch_Dir scratch;
    std::string dsn;
    std::string database;
    // False when the copy or its data source could not be made.
    bool made = false;
};

// One export context over a connection to a data source, inside one transaction as the export
// runs, for the table writers' own tests. commit() runs the queued rows and ends the
// transaction; it answers whether every statement ran.
class Export_Session {
public:
    Export_Session(Qx3_Project& project, const std::string& dsn, std::int32_t version,
                   Qx_Job_Status& status);
    ~Export_Session();
    Export_Session(const Export_Session&) = delete;
    Export_Session& operator=(const Export_Session&) = delete;

    [[nodiscard]] bool commit();

    Recording_Toolkit toolkit;
    ODBC_Class connection;
    odbcstream stream;
    Qx3_ODBC_Export_Context ctx;

private:
    bool open_ = false;
};

// The lines of a reviewed dump in tests/fixtures/database that belong to the tables named, in
// the file's order; only for tables whose rows hold no line break.
std::string golden_rows(const std::string& file, const std::vector<std::string>& tables);

// The dumps (sqlite_dump) of the tables, one after the other.
std::string dump_tables(const std::string& database, const std::vector<std::string>& tables);

// The schema file as single statements: comment lines dropped, split at semicolons.
std::vector<std::string> schema_statements();
