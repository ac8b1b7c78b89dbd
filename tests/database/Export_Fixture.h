#pragma once

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_Dump_ODBC.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "tests/support/Odbc_Test_Source.h"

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

// The schema file as single statements: comment lines dropped, split at semicolons.
std::vector<std::string> schema_statements();
