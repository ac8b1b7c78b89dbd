// Record sets against raw ODBC doing the same work on a fresh SQLite file: add N rows of four
// columns in one transaction (AddNew, four fields, Update; the reference binds the four values
// to one prepared INSERT), then read them all back (Open, MoveNext, four fields by name; the
// reference fetches and reads each column). KX_BENCH_SMOKE=1 runs 100 rows only.
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Two benchmarks do the same database work by two routes, and both take their table, row counts
// and names from the helpers at the top, so their times can be set side by side. Each pass builds
// a new database with the clock stopped, times the inserts, the commit and the read-back, compares
// the row count, and then closes with the clock stopped again. The drivers must be registered
// before either route connects, because both connection strings choose the driver by name.
constexpr const char* create_table =
    "CREATE TABLE Task (Uid INTEGER, Name TEXT, Units DOUBLE, Note TEXT)";
// Size of the raw route's name buffer and of its bound column. The longest name_of result is 12
// characters plus at most 19 digits, so it fits with room to spare.
constexpr std::size_t text_capacity = 256;

// The driver list goes to a scratch settings folder, once for the whole run.
void register_drivers() {
    // The static initialiser runs on the first call only; later calls just read the stored result.
    static const bool done = [] {
        // Static so that the folder object outlives the lambda, since the environment variable
        // goes on naming its path for the remainder of the run.
        static Scratch_Dir folder;
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        return odbc_registry::register_private_drivers(odbc_registry::private_folder()) ==
               odbc_registry::Status::ok;
    }();
    // Without a driver neither benchmark could connect, so the whole process ends here.
    if (!done) {
        std::abort();
    }
}

std::string name_of(long i) {
    return "Task number " + std::to_string(i);
}

// Only the presence of the variable counts, so even an empty value selects 100 rows. Both
// registered sizes then do the same amount of work.
long rows_for(long wanted) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? 100 : wanted;
}

void record_sets(benchmark::State& state) {
    register_drivers();
    const long rows = rows_for(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before the connection, so it is destroyed after it, on the early return as
        // well.
        Scratch_Dir scratch;
        const std::string path = scratch.file("plan.mdb");
        // SQLite takes a zero-length file as an empty database, so CREATE TABLE finds no earlier
        // Task table.
        write_file_bytes(path, "");
        auto connection = ado::make_connection();
        // The table is attempted only once the connection has opened.
        if (connection->Open("Driver={Microsoft Access Driver (*.mdb)};DBQ=" + path) != ado::ok ||
            connection->Execute(create_table) != ado::ok) {
            state.SkipWithError("no database");
            return;
        }
        state.ResumeTiming();
        {
            // The block destroys the adding record set and then the transaction before the reading
            // set opens; the commit has already run by then.
            ado::Transaction transaction(*connection);
            ado::Recordset add;
            (void)add.Open("SELECT * FROM Task", connection, ado::adOpenDynamic,
                           ado::adLockOptimistic);
            // Statuses are dropped inside the loop; a row that never arrives shows up in the count
            // after the read. Units is cast before dividing, so row 3 stores 0.75 and not 0.
            for (long i = 0; i < rows; ++i) {
                (void)add.AddNew();
                (void)add.set("Uid", ado::Variant(static_cast<std::int32_t>(i)));
                (void)add.set("Name", ado::Variant(name_of(i)));
                (void)add.set("Units", ado::Variant(static_cast<double>(i) / 4));
                (void)add.set("Note", ado::Variant::null());
                (void)add.Update();
            }
            (void)transaction.commit();
        }
        ado::Recordset read;
        (void)read.Open("SELECT * FROM Task", connection, ado::adOpenStatic);
        long seen = 0;
        // Eof is tested before the first row is touched, so an empty table gives a count of zero.
        for (; !read.Eof(); (void)read.MoveNext()) {
            ado::Variant value;
            (void)read.get("Uid", value);
            (void)read.get("Name", value);
            (void)read.get("Units", value);
            (void)read.get("Note", value);
            ++seen;
        }
        if (seen != rows) {
            state.SkipWithError("rows lost");
        }
        state.PauseTiming();
        (void)read.Close();
        (void)connection->Close();
        state.ResumeTiming();
    }
    // One item is a row both added and read back.
    state.SetItemsProcessed(state.iterations() * rows);
}

// Owns the raw route's two handles and releases them in the order ODBC demands: disconnect, free
// the connection, then free the environment. The null checks let it clean up after a setup that
// stopped halfway. A copy would release the same handles twice, so keep a single owner.
struct Handles {
    SQLHENV env = nullptr;
    SQLHDBC dbc = nullptr;
    ~Handles() {
        if (dbc != nullptr) {
            SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (env != nullptr) {
            SQLFreeHandle(SQL_HANDLE_ENV, env);
        }
    }
};

// Runs one statement on a short-lived handle. The outcome is stored before the handle is freed,
// and success with information also counts as success.
bool exec(SQLHDBC dbc, const char* sql) {
    SQLHSTMT statement = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statement);
    const bool done = SQL_SUCCEEDED(
        SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS));
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return done;
}

void raw_odbc(benchmark::State& state) {
    register_drivers();
    const long rows = rows_for(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scratch_Dir scratch;
        const std::string path = scratch.file("plan.mdb");
        write_file_bytes(path, "");
        // Held by pointer so that the disconnect can be triggered at a chosen point, while the
        // clock is stopped; an early return still releases the handles.
        auto owned = std::make_unique<Handles>();
        Handles& handles = *owned;
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handles.env);
        // ODBC requires the version to be declared before a connection handle is allocated from
        // the environment.
        SQLSetEnvAttr(handles.env, SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_OV_ODBC3)), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, handles.env, &handles.dbc);
        std::string text = "DRIVER={Microsoft Access Driver (*.mdb)};Database=" + path;
        if (!SQL_SUCCEEDED(SQLDriverConnect(handles.dbc, nullptr,
                                            reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                            nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)) ||
            !exec(handles.dbc, create_table)) {
            state.SkipWithError("no database");
            return;
        }
        state.ResumeTiming();
        // Switched off after the table exists, so the inserts alone share one transaction.
        SQLSetConnectAttr(handles.dbc, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        SQLHSTMT insert = nullptr;
        SQLAllocHandle(SQL_HANDLE_STMT, handles.dbc, &insert);
        SQLPrepare(insert,
                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                       "INSERT INTO Task (Uid, Name, Units, Note) VALUES (?, ?, ?, ?)")),
                   SQL_NTS);
        // The parameters are bound by address, and SQLExecute reads these variables anew for each
        // row. They must stay in place until the last insert has run.
        SQLINTEGER uid = 0;
        std::array<char, text_capacity> name{};
        double units = 0;
        SQLLEN name_length = 0;
        SQLLEN null_indicator = SQL_NULL_DATA;
        SQLBindParameter(insert, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &uid, 0,
                         nullptr);
        SQLBindParameter(insert, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, text_capacity, 0,
                         name.data(), text_capacity, &name_length);
        SQLBindParameter(insert, 3, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &units, 0,
                         nullptr);
        // The indicator makes this parameter NULL, so the buffer passed with it is not read.
        SQLBindParameter(insert, 4, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, name.data(), 0,
                         &null_indicator);
        for (long i = 0; i < rows; ++i) {
            uid = static_cast<SQLINTEGER>(i);
            const std::string value = name_of(i);
            // copy adds no terminating zero; name_length tells the driver where the text ends.
            value.copy(name.data(), value.size());
            name_length = static_cast<SQLLEN>(value.size());
            units = static_cast<double>(i) / 4;
            SQLExecute(insert);
        }
        // Ends the parameter bindings, which leaves uid, name and units free to serve as output
        // buffers below.
        SQLFreeHandle(SQL_HANDLE_STMT, insert);
        // With autocommit off, the rows stay pending until this call.
        SQLEndTran(SQL_HANDLE_DBC, handles.dbc, SQL_COMMIT);
        SQLSetConnectAttr(handles.dbc, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        SQLHSTMT select = nullptr;
        SQLAllocHandle(SQL_HANDLE_STMT, handles.dbc, &select);
        SQLExecDirect(select, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT * FROM Task")),
                      SQL_NTS);
        long seen = 0;
        // SQL_NO_DATA ends the loop, and so does an error, which then shows as a wrong count.
        while (SQL_SUCCEEDED(SQLFetch(select))) {
            SQLLEN indicator = 0;
            // Columns are fetched in ascending order, as many drivers require of SQLGetData. For
            // the NULL note only the indicator is set and the buffer keeps its content.
            SQLGetData(select, 1, SQL_C_SLONG, &uid, 0, &indicator);
            SQLGetData(select, 2, SQL_C_CHAR, name.data(), text_capacity, &indicator);
            SQLGetData(select, 3, SQL_C_DOUBLE, &units, 0, &indicator);
            SQLGetData(select, 4, SQL_C_CHAR, name.data(), text_capacity, &indicator);
            ++seen;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, select);
        if (seen != rows) {
            state.SkipWithError("rows lost");
        }
        state.PauseTiming();
        // Disconnects before the clock resumes; the handles reference must not be used after this.
        owned.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(record_sets)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(raw_odbc)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
