// The database import of a whole stored project against reading every table it reads whole
// through the same driver: raw ODBC, one prepared SELECT of the project's rows per table, every
// row fetched with every cell, in one transaction. Both read the same stored project, written
// once (untimed) by the export from generated process flows: chains of process uses with
// nested fan-out and fan-in junctions, a few unconnected uses, and a referent attached to
// every tenth use and link. The import builds the project anew in each iteration; the
// reference only reads.
//
// The plain cases read a SQLite file; the _pg cases a database on a PostgreSQL 15 server the
// program starts at first use and stops at its end (bench/database/Pg_Bench_Server.h).
//
// Both sides count the minor page faults of what they time (memory_faults per iteration, and
// first_faults for the first iteration of the run, which is the process's first when the
// filter names one case and that case runs once).
//
// KX_BENCH_SMOKE=1 shrinks the project to a few dozen uses.
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "bench/database/Pg_Bench_Server.h"
#include "database/Qx3_Dump_ODBC.h"
#include "database/Qx3_ODBC_Import_Qx3.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "tests/idef3/Flow_Generator.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <sys/resource.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kElementsPerFlow = 60;
constexpr const char* kProjectName = "Bench Plant";
constexpr std::int32_t kVersion = 1;

bool smoke() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr;
}

std::unique_ptr<Qx3_Project> new_project() {
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    return succeeded(status) ? std::move(project) : nullptr;
}

// Generated flows until the project holds at least uses process uses.
std::unique_ptr<Qx3_Project> make_project(int uses) {
    auto project = new_project();
    if (!project) {
        return nullptr;
    }
    project->set_name(kProjectName);
    int made = 0;
    for (std::uint32_t seed = 1; made < uses; ++seed) {
        Flow_Generator generator(*project, seed);
        Qx3_Process_Flow* flow = generator.build(kElementsPerFlow, 0, 2);
        generator.attach_referents(10);
        made += flow->uob_uses()->count();
    }
    return project;
}

bool write_project(Qx3_Project& project, const std::string& dsn) {
    Recording_Toolkit toolkit;
    Qx_Job_Status status;
    ODBC_Class connection(dsn.c_str(), toolkit);
    odbcstream stream(connection);
    Qx3_Dump_ODBC writer(project, stream, status, kVersion);
    writer.write();
    return !writer.failure().has_value();
}

// The stored project behind its own data source, written once: in a template copy, or in a
// fresh database on the PostgreSQL server.
struct Source {
    Scratch_Dir scratch;
    std::string dsn;
    int uses = 0;

    Source(int size, bool postgresql) {
        if (postgresql) {
            dsn = pg_bench::Pg_Target().dsn;
        } else {
            static int serial = 0;
            dsn = "Kx Import Bench " + std::to_string(++serial);
            const std::string file = scratch.file("stored.db");
            if (!odbc_test::copy_file(KX_TEMPLATE_DATABASE, file) ||
                !odbc_test::add_sqlite_source(dsn, file)) {
                dsn.clear();
            }
        }
        if (dsn.empty()) {
            return;
        }
        auto project = make_project(size);
        uses = project->list_uob_uses()->count();
        if (!write_project(*project, dsn)) {
            dsn.clear();
        }
    }
};

Source& source_of(int size, bool postgresql) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Source>> sources;
    auto& source = sources[{size, postgresql}];
    if (!source) {
        source = std::make_unique<Source>(size, postgresql);
    }
    return *source;
}

// --- the reference: raw ODBC

class Raw_Reader {
public:
    explicit Raw_Reader(const std::string& dsn) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        SQLConnect(dbc_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.c_str())), SQL_NTS,
                   nullptr, 0, nullptr, 0);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    }
    ~Raw_Reader() {
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    Raw_Reader(const Raw_Reader&) = delete;
    Raw_Reader& operator=(const Raw_Reader&) = delete;

    using Rows = std::vector<std::vector<std::string>>;

    // SELECT * FROM table WHERE name_column = ? AND version_column = ?: the project's rows of
    // the table, every cell of every row.
    Rows read_table(const std::string& table, const std::string& name_column,
                    const std::string& version_column) {
        std::string text = "SELECT * FROM " + table + " WHERE " + name_column + " = ? AND " +
                           version_column + " = ?";
        Rows rows;
        SQLHSTMT statement = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &statement);
        SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        std::string name = kProjectName;
        SQLLEN name_length = static_cast<SQLLEN>(name.size());
        SQLINTEGER version = kVersion;
        SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, name.size() + 1, 0,
                         name.data(), name_length, &name_length);
        SQLBindParameter(statement, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &version, 0,
                         nullptr);
        if (SQL_SUCCEEDED(SQLExecute(statement))) {
            SQLSMALLINT columns = 0;
            SQLNumResultCols(statement, &columns);
            char buffer[4096];
            while (SQL_SUCCEEDED(SQLFetch(statement))) {
                std::vector<std::string> row;
                row.reserve(static_cast<std::size_t>(columns));
                for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                    std::string cell;
                    SQLLEN length = 0;
                    SQLRETURN got = SQL_SUCCESS;
                    while ((got = SQLGetData(statement, c, SQL_C_CHAR, buffer, sizeof buffer,
                                             &length)) != SQL_NO_DATA &&
                           SQL_SUCCEEDED(got)) {
                        if (length == SQL_NULL_DATA) {
                            break;
                        }
                        const auto part = length == SQL_NO_TOTAL || length >= SQLLEN{sizeof buffer}
                                              ? sizeof buffer - 1
                                              : static_cast<std::size_t>(length);
                        cell.append(buffer, part);
                        if (got == SQL_SUCCESS) {
                            break;
                        }
                    }
                    row.push_back(std::move(cell));
                }
                rows.push_back(std::move(row));
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return rows;
    }

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
};

// Every table the import reads for a project of this kind, with the columns that hold the
// project's name and version there, in the order the import first reads them.
constexpr std::array<std::array<const char*, 3>, 30> kTables{{
    {"Project", "Project_Name", "Project_Version"},
    {"Kalvex_Element", "Project_Name", "Project_Version"},
    {"Attached_File", "Project_Name", "Project_Version"},
    {"Description", "Project_Name", "Project_Version"},
    {"Element_Note", "has_Project_Name", "has_Project_Version"},
    {"Element_Source", "Project_Name", "Project_Version"},
    {"Property_of_Element", "EL_Project_Name", "EL_Project_Version"},
    {"Process", "Project_Name", "Project_Version"},
    {"Scenario_Diagram", "Proj_Name", "Proj_Ver"},
    {"Swim_Lane_CDI", "Project_Name", "Project_Version"},
    {"Swim_Lane_Vert_CDI", "Project_Name", "Project_Version"},
    {"Process_Use", "is_Project_Name", "is_Project_Ver"},
    {"Linkable_CDI", "Project_Name", "Project_Version"},
    {"Child_PFD", "is_a_Project_Name", "parent_Project_Version"},
    {"Junction", "Project_Name", "Project_Version"},
    {"OSTN_Diagram", "Proj_Name", "Proj_Ver"},
    {"Object_State_Use", "Project_Name", "Project_Version"},
    {"Ref_In_Scenario", "PFD_Project_Name", "PFD_Project_Version"},
    {"Referenced_Kalvex_Element", "ref_to_Project_Name", "ref_to_Project_Version"},
    {"Referent", "Project_Name", "Project_Version"},
    {"Ref_In_OSTN", "OSTN_Project_Name", "OSTN_Project_Version"},
    {"Link", "is_Project_Name", "is_Project_Version"},
    {"Link_CDI", "Project_Name", "Project_Version"},
    {"Ref_atch_to_Process_Use", "Attch_RefProject_Name", "Attch_RefProject_Version"},
    {"Ref_atch_to_Link", "Attch_RefProject_Name", "Attch_RefProject_Version"},
    {"Element_Elaboration", "is_an_Project_Name", "is_an_Project_Version"},
    {"Object_used_in_Elab", "Elem_Elab_Project_Name", "Elem_Elab_Project_Version"},
    {"Fact_used_in_Elab", "Elem_Elab_Project_Name", "Elem_Elab_Project_Version"},
    {"Constraint_used_in_Elab", "Elem_Elab_Project_Name", "Elem_Elab_Project_Version"},
    {"Attached_File_in_Project", "Project_Name", "Project_Version"},
}};

std::size_t reference_read(const std::string& dsn) {
    Raw_Reader raw(dsn);
    std::size_t rows = 0;
    for (const auto& [table, name_column, version_column] : kTables) {
        rows += raw.read_table(table, name_column, version_column).size();
    }
    return rows;
}

// The minor page faults of the process so far: each is a fresh page the kernel had to clear.
long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

int size_of(const benchmark::State& state) {
    return smoke() ? 40 : static_cast<int>(state.range(0));
}

void import_case(benchmark::State& state, bool postgresql) {
    Source& source = source_of(size_of(state), postgresql);
    if (source.dsn.empty()) {
        state.SkipWithError(postgresql ? "no PostgreSQL 15 database could be written"
                                       : "the stored project could not be written");
        return;
    }
    Recording_Toolkit toolkit;
    long faults = 0;
    long first_faults = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = new_project();
        auto info = std::make_unique<Qx3_Import_Info>();
        info->texts[Qx_ODBC_Tables::project_name_text] = kProjectName;
        info->texts[Qx_ODBC_Tables::project_version_text] = std::to_string(kVersion);
        const long faults_before = minor_faults();
        state.ResumeTiming();
        {
            Qx_Job_Status status;
            ODBC_Class connection(source.dsn.c_str(), toolkit);
            odbcstream stream(connection);
            Qx3_ODBC_Import_Qx3 reader(*target, stream, status, *info);
            reader.import_own_schema();
        }
        state.PauseTiming();
        const long import_faults = minor_faults() - faults_before;
        faults += import_faults;
        if (first_faults < 0) {
            first_faults = import_faults;
        }
        if (info->messages.count() != 0 || target->list_uob_uses()->count() != source.uses) {
            state.SkipWithError("the import did not give the project back");
        }
        info.reset();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["uses"] = source.uses;
    state.counters["memory_faults"] = static_cast<double>(faults) / state.iterations();
    state.counters["first_faults"] = static_cast<double>(first_faults);
}

void reference_case(benchmark::State& state, bool postgresql) {
    Source& source = source_of(size_of(state), postgresql);
    if (source.dsn.empty()) {
        state.SkipWithError(postgresql ? "no PostgreSQL 15 database could be written"
                                       : "the stored project could not be written");
        return;
    }
    std::size_t rows = 0;
    long faults = 0;
    long first_faults = -1;
    for (auto _ : state) {
        const long faults_before = minor_faults();
        rows = reference_read(source.dsn);
        const long read_faults = minor_faults() - faults_before;
        faults += read_faults;
        if (first_faults < 0) {
            first_faults = read_faults;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["memory_faults"] = static_cast<double>(faults) / state.iterations();
    state.counters["first_faults"] = static_cast<double>(first_faults);
    state.counters["uses"] = source.uses;
}

void BM_import(benchmark::State& state) {
    import_case(state, false);
}
void BM_reference_tables(benchmark::State& state) {
    reference_case(state, false);
}
void BM_import_pg(benchmark::State& state) {
    import_case(state, true);
}
void BM_reference_tables_pg(benchmark::State& state) {
    reference_case(state, true);
}

BENCHMARK(BM_import)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_tables)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_import_pg)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_tables_pg)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
