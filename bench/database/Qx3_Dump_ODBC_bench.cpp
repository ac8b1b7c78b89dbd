// The pool step of the database export against the same rows inserted the most direct way:
// raw ODBC, one prepared statement per table with parameter arrays of 1,000 rows, one
// transaction. Both write into a fresh copy of the template database through the SQLite
// driver.
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_Dump_ODBC.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Time_Stamp.h"
#include "model/Qx_Unknown.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kArrayRows = 1000;
constexpr std::size_t kCell = 64;
constexpr const char* kProjectName = "Bench Plant";
constexpr std::int32_t kVersion = 1;

// count items, a quarter each of processes, sources, notes and unknowns.
std::unique_ptr<Qx3_Project> make_pool_project(int count) {
    int status = -1;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    if (status != 0) {
        return nullptr;
    }
    project->set_name(kProjectName);
    for (int i = 0; i < count / 4; ++i) {
        const std::string n = std::to_string(i);
        auto uob = Qx_Ref<Qx3_UOB>::adopt(project->create_uob(("Process " + n).c_str()));
        uob->set_uob_number(i + 1);
        uob->set_idef0_ref(("A" + n).c_str());
        (void)Qx_Ref<Qx_Source>::adopt(project->create_source(("Source " + n).c_str()));
        (void)Qx_Ref<Qx_Note>::adopt(project->create_note(("Note " + n).c_str()));
        (void)Qx_Ref<Qx_Unknown>::adopt(project->create_unknown(("Unknown " + n).c_str()));
    }
    return project;
}

// One fresh template copy behind its own data source per run.
struct Target {
    Scratch_Dir scratch;
    std::string dsn;

    explicit Target(int serial) {
        dsn = "Kx Bench " + std::to_string(serial);
        const std::string file = scratch.file("bench.mdb");
        if (!odbc_test::copy_file(KX_TEMPLATE_DATABASE, file) ||
            !odbc_test::add_sqlite_source(dsn, file)) {
            dsn.clear();
        }
    }
};

int next_serial() {
    static int serial = 0;
    return ++serial;
}

// Column-wise parameter arrays for one INSERT of text columns.
class Array_Insert {
public:
    Array_Insert(SQLHDBC connection, const std::string& sql, std::size_t columns)
        : columns_(columns), cells_(columns * kArrayRows * kCell), lengths_(columns * kArrayRows) {
        SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement_);
        SQLPrepare(statement_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
        SQLSetStmtAttr(statement_, SQL_ATTR_PARAM_BIND_TYPE,
                       reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
        for (std::size_t c = 0; c < columns_; ++c) {
            SQLBindParameter(statement_, static_cast<SQLUSMALLINT>(c + 1), SQL_PARAM_INPUT,
                             SQL_C_CHAR, SQL_VARCHAR, kCell, 0, &cells_[c * kArrayRows * kCell],
                             kCell, &lengths_[c * kArrayRows]);
        }
    }
    ~Array_Insert() {
        flush();
        SQLFreeHandle(SQL_HANDLE_STMT, statement_);
    }
    Array_Insert(const Array_Insert&) = delete;
    Array_Insert& operator=(const Array_Insert&) = delete;

    void add(const std::vector<std::string>& values) {
        for (std::size_t c = 0; c < columns_; ++c) {
            char* cell = &cells_[(c * kArrayRows + rows_) * kCell];
            const std::size_t n = std::min(values[c].size(), kCell - 1);
            std::memcpy(cell, values[c].data(), n);
            lengths_[c * kArrayRows + rows_] =
                values[c].empty() ? SQL_NULL_DATA : static_cast<SQLLEN>(n);
        }
        if (++rows_ == kArrayRows) {
            flush();
        }
    }

private:
    void flush() {
        if (rows_ == 0) {
            return;
        }
        SQLSetStmtAttr(statement_, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(rows_), 0);
        SQLExecute(statement_);
        rows_ = 0;
    }

    SQLHSTMT statement_ = SQL_NULL_HSTMT;
    std::size_t columns_;
    std::vector<char> cells_;
    std::vector<SQLLEN> lengths_;
    std::size_t rows_ = 0;
};

void insert_reference_rows(const std::string& dsn, Qx3_Project& project) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.c_str())), SQL_NTS, nullptr, 0,
               nullptr, 0);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                      0);
    const std::string version = std::to_string(kVersion);
    {
        Array_Insert elements(dbc,
                              "INSERT INTO Kalvex_Element (Qx_Component_Hexaity, "
                              "Kalvex_Element_Date_Created, Kalvex_Element_Last_Modified, "
                              "Kalvex_Element_Type, Element_Creator, Element_Label, Element_Name, "
                              "Element_ID, Project_Name, Project_Version) VALUES "
                              "(?,?,?,?,?,?,?,?,?,?)",
                              10);
        Array_Insert processes(dbc,
                               "INSERT INTO Process (IDEF0_Reference, Qx_Component_Hexaity, "
                               "Project_Name, Project_Version) VALUES (?,?,?,?)",
                               4);
        Array_Insert sources(dbc,
                             "INSERT INTO Source (Qx_Component_Hexaity, Project_Name, "
                             "Project_Version) VALUES (?,?,?)",
                             3);
        Array_Insert notes(dbc,
                           "INSERT INTO Note_ (Qx_Component_Hexaity, Project_Name, "
                           "Project_Version) VALUES (?,?,?)",
                           3);
        Array_Insert unknowns(dbc,
                              "INSERT INTO Unknown (Qx_Component_Hexaity, Project_Name, "
                              "Project_Version) VALUES (?,?,?)",
                              3);
        const auto add_pool = [&](Qx_Pool& pool, Array_Insert& kind, bool process) {
            auto items = pool.make_item_list(false, nullptr);
            for (Qx_List_Iterator it(*items); !it.at_end(); it.next_item()) {
                auto* item = static_cast<Qx_Pool_Item*>(it.current_item());
                const std::string id = std::to_string(item->id());
                std::string number;
                if (process) {
                    number = std::to_string(static_cast<Qx3_UOB*>(item)->uob_number());
                }
                elements.add({id, item->created().format(true), item->modified_stamp().format(true),
                              item->kind_text(), item->creator(), item->label(), item->name(),
                              number, kProjectName, version});
                if (process) {
                    kind.add({static_cast<Qx3_UOB*>(item)->idef0_ref(), id, kProjectName, version});
                } else {
                    kind.add({id, kProjectName, version});
                }
            }
        };
        add_pool(project.source_pool(), sources, false);
        add_pool(project.note_pool(), notes, false);
        add_pool(project.unknown_pool(), unknowns, false);
        add_pool(project.uob_pool(), processes, true);
    }
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// The element rows a run left, so a driver that took fewer rows than asked cannot pass
// for a fast one.
std::size_t element_rows(const std::string& dsn) {
    Recording_Toolkit toolkit;
    ODBC_Class connection(dsn.c_str(), toolkit);
    ODBC_Result result;
    if (connection.fetch_text(result, "SELECT count(*) FROM Kalvex_Element") == 0) {
        return 0;
    }
    return std::stoul(std::string(result.value_at(0, 0).value_or("0")));
}

int size_of(const benchmark::State& state) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? 40 : static_cast<int>(state.range(0));
}

void BM_export_pool_step(benchmark::State& state) {
    const std::size_t items = static_cast<std::size_t>(size_of(state)) / 4 * 4;
    auto project = make_pool_project(size_of(state));
    for (auto _ : state) {
        state.PauseTiming();
        Target target(next_serial());
        Recording_Toolkit toolkit;
        Qx_Job_Status status;
        state.ResumeTiming();
        ODBC_Class connection(target.dsn.c_str(), toolkit);
        odbcstream stream(connection);
        Qx3_Dump_ODBC writer(*project, stream, status, kVersion);
        writer.write();
        state.PauseTiming();
        if (writer.failure() || element_rows(target.dsn) != items) {
            state.SkipWithError("the export did not write every element row");
        }
        state.ResumeTiming();
    }
}

void BM_reference_array_inserts(benchmark::State& state) {
    const std::size_t items = static_cast<std::size_t>(size_of(state)) / 4 * 4;
    auto project = make_pool_project(size_of(state));
    for (auto _ : state) {
        state.PauseTiming();
        Target target(next_serial());
        state.ResumeTiming();
        insert_reference_rows(target.dsn, *project);
        state.PauseTiming();
        if (element_rows(target.dsn) != items) {
            state.SkipWithError("the reference did not insert every element row");
        }
        state.ResumeTiming();
    }
}

BENCHMARK(BM_export_pool_step)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_array_inserts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
