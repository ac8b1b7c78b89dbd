#pragma once

// Helpers of the bridge's benchmarks: the private ODBC drivers, interim databases made from the
// template schema, and the reference that inserts given rows by raw ODBC (one prepared INSERT
// per table with every value bound as text, one transaction).
#include "bridge/to_plan/Interim_Db.h"
#include "platform/ado/Recordset.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace bench_interim {

inline void register_drivers() {
    static const bool done = [] {
        static Scratch_Dir folder;
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        return odbc_registry::register_private_drivers(odbc_registry::private_folder()) ==
               odbc_registry::Status::ok;
    }();
    if (!done) {
        std::abort();
    }
}

inline void make_template(const std::string& path) {
    const std::string command = "sqlite3 '" + path + "' < '" KX_TEMPLATE_SQL "'";
    if (std::system(command.c_str()) != 0) {
        std::abort();
    }
}

// The rows of one table, values as read (a Null stays Null).
struct Table_Rows {
    std::string table;
    std::vector<std::string> columns;
    std::vector<std::vector<ado::Variant>> rows;
};

// The rows of each wanted table that `condition` (" WHERE ...", or empty) selects.
inline std::vector<Table_Rows> stored_rows(const std::string& db,
                                           std::span<const std::string> wanted,
                                           const std::string& condition = "") {
    auto connection = ado::make_connection();
    if (connection->Open(fw::access_connection_text(db)) != ado::ok) {
        std::abort();
    }
    std::vector<Table_Rows> all;
    for (const std::string& table : wanted) {
        Table_Rows rows{table, {}, {}};
        ado::Recordset set;
        if (set.Open("SELECT * FROM " + table + condition, connection, ado::adOpenStatic) !=
            ado::ok) {
            std::abort();
        }
        for (int i = 0; i < set.field_count(); ++i) {
            rows.columns.push_back(set.field_name(i));
        }
        for (; !set.Eof(); (void)set.MoveNext()) {
            std::vector<ado::Variant> row(rows.columns.size());
            for (int i = 0; i < set.field_count(); ++i) {
                (void)set.get(i, row[static_cast<std::size_t>(i)]);
            }
            rows.rows.push_back(std::move(row));
        }
        (void)set.Close();
        all.push_back(std::move(rows));
    }
    (void)connection->Close();
    return all;
}

inline void insert_raw(SQLHDBC dbc, const Table_Rows& rows) {
    if (rows.rows.empty()) {
        return;
    }
    std::string names;
    std::string marks;
    for (const std::string& column : rows.columns) {
        names += (names.empty() ? "[" : ", [") + column + "]";
        marks += marks.empty() ? "?" : ", ?";
    }
    std::string sql = "INSERT INTO " + rows.table + " (" + names + ") VALUES (" + marks + ")";
    SQLHSTMT insert = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &insert);
    SQLPrepare(insert, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    std::vector<std::string> texts(rows.columns.size());
    std::vector<SQLLEN> lengths(rows.columns.size());
    for (const auto& row : rows.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            texts[i] = row[i].text_or_empty();
            lengths[i] = row[i].is_null() ? SQL_NULL_DATA : static_cast<SQLLEN>(texts[i].size());
            SQLBindParameter(insert, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                             SQL_LONGVARCHAR, texts[i].size() + 1, 0, texts[i].data(),
                             static_cast<SQLLEN>(texts[i].size() + 1), &lengths[i]);
        }
        SQLExecute(insert);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, insert);
}

// The reference run: connects to db (timed from here; the caller paused the timing) and inserts
// every row in one transaction. False when the database does not open.
inline bool insert_all_raw(benchmark::State& state, const std::string& db,
                           const std::vector<Table_Rows>& all) {
    SQLHENV env = nullptr;
    SQLHDBC dbc = nullptr;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_OV_ODBC3)), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string connect = "DRIVER={Microsoft Access Driver (*.mdb)};Database=" + db;
    state.ResumeTiming();
    const bool connected =
        SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()),
                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    if (connected) {
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        for (const Table_Rows& rows : all) {
            insert_raw(dbc, rows);
        }
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return connected;
}

} // namespace bench_interim
