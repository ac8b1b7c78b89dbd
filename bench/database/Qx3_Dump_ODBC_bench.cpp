// The database export against the same rows inserted the most direct way: raw ODBC, one
// prepared insert per table with parameter arrays of up to 1,000 rows, one transaction. The
// reference's rows are those a first export left (read back untimed), so both write exactly
// the same rows into a fresh copy of the template database through the SQLite driver.
//
// Two projects: pool items only (processes, sources, notes, unknowns), and whole process
// flows (chains of process uses with a fan-out and a fan-in junction, links and a referent).
// KX_BENCH_SMOKE=1 shrinks both to a few dozen items.
//
// The _pg cases do the same into a PostgreSQL 15 server the program starts at first use (a
// fresh cluster in a scratch folder, by the tests' own tests/support/pg_test_server) and stops
// at its end; each iteration gets a fresh database with the schema, made untimed.
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "bench/database/Pg_Bench_Server.h"
#include "database/Qx3_Dump_ODBC.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kArrayRows = 1000;
constexpr int kUsesPerFlow = 10;
constexpr std::int32_t kVersion = 1;

bool smoke() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr;
}

std::unique_ptr<Qx3_Project> new_project() {
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    if (!succeeded(status)) {
        return nullptr;
    }
    project->set_name("Bench Plant");
    return project;
}

// count items, a quarter each of processes, sources, notes and unknowns.
std::unique_ptr<Qx3_Project> make_pool_project(int count) {
    auto project = new_project();
    for (int i = 0; project && i < count / 4; ++i) {
        const std::string n = std::to_string(i);
        Qx_Ref<Qx3_UOB> uob = project->create_uob(("Process " + n).c_str());
        uob->set_uob_number(i + 1);
        uob->set_idef0_ref(("A" + n).c_str());
        (void)project->create_source(("Source " + n).c_str());
        (void)project->create_note(("Note " + n).c_str());
        (void)project->create_unknown(("Unknown " + n).c_str());
    }
    return project;
}

// uses process uses in flows of ten: a chain with a fan-out junction after its third use and
// a fan-in junction before its last, and a referent to the next flow's first process on the
// flow's first use.
std::unique_ptr<Qx3_Project> make_flow_project(int uses) {
    auto project = new_project();
    if (!project) {
        return nullptr;
    }
    Qx3_Project& p = *project;
    std::vector<Qx_Ref<Qx3_UOB>> processes;
    for (int i = 0; i < kUsesPerFlow * 2; ++i) {
        processes.push_back(p.create_uob(("Step " + std::to_string(i)).c_str()));
    }
    for (int f = 0; f < uses / kUsesPerFlow; ++f) {
        Qx_Ref<Qx3_Process_Flow> flow =
            p.create_process_flow(("Flow " + std::to_string(f)).c_str());
        flow->set_parent_uob_use(nullptr);
        std::vector<Qx_Ref<Qx3_Linkable>> chain;
        for (int u = 0; u < kUsesPerFlow; ++u) {
            Qx3_UOB& uob = *processes[static_cast<std::size_t>((f + u) % processes.size())];
            chain.push_back(p.create_uob_use(uob, *flow, false));
            if (u == 2) {
                chain.push_back(
                    p.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::async_and));
            } else if (u == kUsesPerFlow - 2) {
                chain.push_back(
                    p.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::async_and));
            }
        }
        for (std::size_t i = 1; i < chain.size(); ++i) {
            (void)p.create_pf_link(*flow, *chain[i - 1], *chain[i]);
        }
        Qx_Ref<Qx3_Referent> referent = p.create_referent(
            *flow, processes[static_cast<std::size_t>(f + 1) % processes.size()].get(), 2);
        (void)referent->attach_to(*chain.front());
    }
    return project;
}

// A fresh template copy behind its own data source.
struct Target {
    Scratch_Dir scratch;
    std::string dsn;
    std::string file;

    Target() {
        static int serial = 0;
        dsn = "Kx Bench " + std::to_string(++serial);
        file = scratch.file("bench.mdb");
        if (!odbc_test::copy_file(KX_TEMPLATE_DATABASE, file) ||
            !odbc_test::add_sqlite_source(dsn, file)) {
            dsn.clear();
        }
    }
};

using pg_bench::Pg_Target;

bool run_export(Qx3_Project& project, const std::string& dsn) {
    Recording_Toolkit toolkit;
    Qx_Job_Status status;
    ODBC_Class connection(dsn.c_str(), toolkit);
    odbcstream stream(connection);
    Qx3_Dump_ODBC writer(project, stream, status, kVersion);
    writer.write();
    return !writer.failure().has_value();
}

// The schema's table names, from the template itself.
std::vector<std::string> table_names(const std::string& dsn) {
    Recording_Toolkit toolkit;
    ODBC_Class connection(dsn.c_str(), toolkit);
    ODBC_Result result;
    std::vector<std::string> names;
    if (connection.fetch_text(result, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                      "ORDER BY name") == 0) {
        return names;
    }
    for (std::size_t r = 0; r < result.row_count(); ++r) {
        names.emplace_back(*result.value_at(r, 0));
    }
    return names;
}

struct Table_Rows {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

std::string quoted(const std::string& name) {
    return name == "Constraint" ? "\"Constraint\"" : name;
}

// Every row an export left, per table, read back through ODBC (NULL cells as empty texts,
// which the reference sends as NULL).
std::vector<Table_Rows> exported_rows(const std::string& dsn) {
    std::vector<Table_Rows> tables;
    Recording_Toolkit toolkit;
    ODBC_Class connection(dsn.c_str(), toolkit);
    for (const std::string& name : table_names(dsn)) {
        ODBC_Result result;
        if (connection.fetch_text(result, "SELECT * FROM " + quoted(name)) == 0 ||
            result.row_count() == 0) {
            continue;
        }
        Table_Rows table{name, {}, {}};
        for (const RowLabels& label : result.labels()) {
            table.columns.push_back(label.name == "Constraint" ? "\"Constraint\"" : label.name);
        }
        for (std::size_t r = 0; r < result.row_count(); ++r) {
            std::vector<std::string> row;
            for (std::size_t c = 0; c < result.column_count(); ++c) {
                row.emplace_back(*result.value_at(r, c));
            }
            table.rows.push_back(std::move(row));
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

// One prepared insert per table, parameters bound column-wise as arrays.
void insert_table(SQLHDBC connection, const Table_Rows& table) {
    const std::size_t columns = table.columns.size();
    std::string sql = "INSERT INTO " + quoted(table.name) + " (";
    for (std::size_t c = 0; c < columns; ++c) {
        sql += (c == 0 ? "" : ",") + table.columns[c];
    }
    sql += ") VALUES (";
    for (std::size_t c = 0; c < columns; ++c) {
        sql += c == 0 ? "?" : ",?";
    }
    sql += ")";
    std::vector<std::size_t> width(columns, 1);
    for (const auto& row : table.rows) {
        for (std::size_t c = 0; c < columns; ++c) {
            width[c] = std::max(width[c], row[c].size() + 1);
        }
    }
    std::vector<std::vector<char>> cells(columns);
    std::vector<std::vector<SQLLEN>> lengths(columns, std::vector<SQLLEN>(kArrayRows));
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement);
    SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    SQLSetStmtAttr(statement, SQL_ATTR_PARAM_BIND_TYPE,
                   reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
    for (std::size_t c = 0; c < columns; ++c) {
        cells[c].resize(width[c] * kArrayRows);
        SQLBindParameter(statement, static_cast<SQLUSMALLINT>(c + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                         SQL_VARCHAR, width[c], 0, cells[c].data(), static_cast<SQLLEN>(width[c]),
                         lengths[c].data());
    }
    for (std::size_t first = 0; first < table.rows.size(); first += kArrayRows) {
        const std::size_t count = std::min(kArrayRows, table.rows.size() - first);
        for (std::size_t r = 0; r < count; ++r) {
            const auto& row = table.rows[first + r];
            for (std::size_t c = 0; c < columns; ++c) {
                std::memcpy(&cells[c][r * width[c]], row[c].data(), row[c].size());
                lengths[c][r] = row[c].empty() ? SQL_NULL_DATA : static_cast<SQLLEN>(row[c].size());
            }
        }
        SQLSetStmtAttr(statement, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(count), 0);
        SQLExecute(statement);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

void insert_reference_rows(const std::string& dsn, const std::vector<Table_Rows>& tables) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.c_str())), SQL_NTS, nullptr, 0,
               nullptr, 0);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                      0);
    for (const Table_Rows& table : tables) {
        insert_table(dbc, table);
    }
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// The rows of the tables named, counted on the database.
std::size_t counted_rows(const std::string& dsn, const std::vector<std::string>& tables) {
    Recording_Toolkit toolkit;
    ODBC_Class connection(dsn.c_str(), toolkit);
    std::size_t rows = 0;
    for (const std::string& name : tables) {
        ODBC_Result result;
        if (connection.fetch_text(result, "SELECT COUNT(*) FROM " + quoted(name)) != 0 &&
            result.row_count() == 1) {
            rows += std::stoul(std::string(*result.value_at(0, 0)));
        }
    }
    return rows;
}

std::size_t row_count(const std::vector<Table_Rows>& tables) {
    std::size_t rows = 0;
    for (const Table_Rows& table : tables) {
        rows += table.rows.size();
    }
    return rows;
}

using Make_Project = std::unique_ptr<Qx3_Project> (*)(int);

void export_case(benchmark::State& state, Make_Project make, int smoke_size) {
    auto project = make(smoke() ? smoke_size : static_cast<int>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Target target;
        state.ResumeTiming();
        if (!run_export(*project, target.dsn)) {
            state.SkipWithError("the export failed");
            break;
        }
        state.PauseTiming();
        rows = row_count(exported_rows(target.dsn));
        // KX_BENCH_KEEP_EXPORT names a file that receives a copy of the exported database,
        // for comparing the tables two builds leave.
        if (const char* keep = std::getenv("KX_BENCH_KEEP_EXPORT"); keep != nullptr) {
            (void)odbc_test::copy_file(target.file, keep);
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void reference_case(benchmark::State& state, Make_Project make, int smoke_size) {
    auto project = make(smoke() ? smoke_size : static_cast<int>(state.range(0)));
    Target first;
    if (!run_export(*project, first.dsn)) {
        state.SkipWithError("the export failed");
        return;
    }
    const std::vector<Table_Rows> tables = exported_rows(first.dsn);
    for (auto _ : state) {
        state.PauseTiming();
        Target target;
        state.ResumeTiming();
        insert_reference_rows(target.dsn, tables);
        state.PauseTiming();
        if (row_count(exported_rows(target.dsn)) != row_count(tables)) {
            state.SkipWithError("the reference did not insert every row");
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(row_count(tables));
}

// The same on the server: the reference inserts the rows a first export into the template left.
void export_pg_case(benchmark::State& state, Make_Project make, int smoke_size) {
    auto project = make(smoke() ? smoke_size : static_cast<int>(state.range(0)));
    std::vector<std::string> tables;
    {
        const Target names;
        tables = table_names(names.dsn);
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Pg_Target target;
        if (target.dsn.empty()) {
            state.SkipWithError("no PostgreSQL 15 server could be started");
            break;
        }
        state.ResumeTiming();
        if (!run_export(*project, target.dsn)) {
            state.SkipWithError("the export failed");
            break;
        }
        state.PauseTiming();
        rows = counted_rows(target.dsn, tables);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void reference_pg_case(benchmark::State& state, Make_Project make, int smoke_size) {
    auto project = make(smoke() ? smoke_size : static_cast<int>(state.range(0)));
    Target first;
    if (!run_export(*project, first.dsn)) {
        state.SkipWithError("the export failed");
        return;
    }
    const std::vector<Table_Rows> tables = exported_rows(first.dsn);
    std::vector<std::string> names;
    for (const Table_Rows& table : tables) {
        names.push_back(table.name);
    }
    for (auto _ : state) {
        state.PauseTiming();
        const Pg_Target target;
        if (target.dsn.empty()) {
            state.SkipWithError("no PostgreSQL 15 server could be started");
            break;
        }
        state.ResumeTiming();
        insert_reference_rows(target.dsn, tables);
        state.PauseTiming();
        if (counted_rows(target.dsn, names) != row_count(tables)) {
            state.SkipWithError("the reference did not insert every row");
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(row_count(tables));
}

void BM_export_pool_step(benchmark::State& state) {
    export_case(state, make_pool_project, 40);
}
void BM_reference_pool_rows(benchmark::State& state) {
    reference_case(state, make_pool_project, 40);
}
void BM_export_flows(benchmark::State& state) {
    export_case(state, make_flow_project, 20);
}
void BM_reference_flow_rows(benchmark::State& state) {
    reference_case(state, make_flow_project, 20);
}

void BM_export_pool_step_pg(benchmark::State& state) {
    export_pg_case(state, make_pool_project, 40);
}
void BM_reference_pool_rows_pg(benchmark::State& state) {
    reference_pg_case(state, make_pool_project, 40);
}
void BM_export_flows_pg(benchmark::State& state) {
    export_pg_case(state, make_flow_project, 20);
}
void BM_reference_flow_rows_pg(benchmark::State& state) {
    reference_pg_case(state, make_flow_project, 20);
}

BENCHMARK(BM_export_pool_step)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_pool_rows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_flows)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_flow_rows)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_pool_step_pg)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_pool_rows_pg)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_flows_pg)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_flow_rows_pg)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
