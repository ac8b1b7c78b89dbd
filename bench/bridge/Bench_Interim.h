#pragma once

// Helpers of the bridge's benchmarks: the private ODBC drivers, interim databases made from the
// template schema, and the reference that inserts given rows by raw ODBC (one prepared INSERT
// per table with every value bound as text in parameter arrays, one transaction).
#include "bridge/to_plan/Interim_Db.h"
#include "platform/ado/Recordset.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// Rows sent to the driver per execution.
constexpr std::size_t array_rows = 1000;

// One prepared INSERT for the table, its values bound column-wise as arrays of texts of
// array_rows rows (a Null as SQL_NULL_DATA), one execution per array.
inline void insert_raw(SQLHDBC dbc, const Table_Rows& rows) {
    if (rows.rows.empty()) {
        return;
    }
    const std::size_t columns = rows.columns.size();
    std::string names;
    std::string marks;
    for (const std::string& column : rows.columns) {
        names += (names.empty() ? "[" : ", [") + column + "]";
        marks += marks.empty() ? "?" : ", ?";
    }
    std::string sql = "INSERT INTO " + rows.table + " (" + names + ") VALUES (" + marks + ")";
    std::vector<std::vector<std::string>> texts(rows.rows.size(),
                                                std::vector<std::string>(columns));
    std::vector<std::size_t> width(columns, 1);
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            texts[r][c] = rows.rows[r][c].text_or_empty();
            width[c] = std::max(width[c], texts[r][c].size() + 1);
        }
    }
    std::vector<std::vector<char>> cells(columns);
    std::vector<std::vector<SQLLEN>> lengths(columns, std::vector<SQLLEN>(array_rows));
    SQLHSTMT insert = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &insert);
    SQLPrepare(insert, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    SQLSetStmtAttr(insert, SQL_ATTR_PARAM_BIND_TYPE,
                   reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
    for (std::size_t c = 0; c < columns; ++c) {
        cells[c].resize(width[c] * array_rows);
        SQLBindParameter(insert, static_cast<SQLUSMALLINT>(c + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                         SQL_LONGVARCHAR, width[c], 0, cells[c].data(),
                         static_cast<SQLLEN>(width[c]), lengths[c].data());
    }
    for (std::size_t first = 0; first < rows.rows.size(); first += array_rows) {
        const std::size_t count = std::min(array_rows, rows.rows.size() - first);
        for (std::size_t r = 0; r < count; ++r) {
            for (std::size_t c = 0; c < columns; ++c) {
                const std::string& text = texts[first + r][c];
                std::memcpy(&cells[c][r * width[c]], text.data(), text.size());
                lengths[c][r] = rows.rows[first + r][c].is_null()
                                    ? SQL_NULL_DATA
                                    : static_cast<SQLLEN>(text.size());
            }
        }
        SQLSetStmtAttr(insert, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(count), 0);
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

// Whether db holds exactly as many rows in each table (that `condition` selects) as `all` gives
// it: the reference's check that its arrays reached the driver whole.
inline bool holds_row_counts(const std::string& db, const std::vector<Table_Rows>& all,
                             const std::string& condition = "") {
    std::vector<std::string> names;
    for (const Table_Rows& rows : all) {
        names.push_back(rows.table);
    }
    const std::vector<Table_Rows> stored = stored_rows(db, names, condition);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (stored[i].rows.size() != all[i].rows.size()) {
            return false;
        }
    }
    return true;
}

} // namespace bench_interim
