/*
 * Runs SQL statements over one ODBC connection, converting text between code page 1252 and the
 * database's UTF-8, and shows failures as notices. Outside a transaction a statement runs and is
 * committed at once. Inside one, queue() gathers rows by table into runs of one shape, and
 * flush_queued() sends the runs as parameter arrays under a savepoint, falling back to single rows
 * through execute() when an array fails. execute() and fetch_text() flush the queue first, so a
 * statement finds the rows queued before it. Queries with parameters keep their prepared statement
 * until the transaction ends. Rows wait in the queue only between begin_transaction() and
 * end_transaction().
 */
#include "Odbcstre/ODBC_Class.h"

#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbc_Error_Report.h"
#include "Odbcstre/Odbcstrm.h"
#include "model/Qx_Op_Toolkit.h"
#include "platform/codepage/Cp1252.h"
#include "platform/common/Ascii_Case.h"
#include "platform/common/Number_Text.h"

#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// A cell is read in pieces of this size until the driver has given all of it.
constexpr SQLLEN kCellPiece = 4096;
// Room for a column or table name with its terminating zero; the driver cuts a longer one to 255
// bytes and still reports success with info.
constexpr SQLSMALLINT kNameBuffer = 256;
// A row count a driver reports above this is not taken as a hint for room.
constexpr SQLLEN kMostRowsReserved = 1000000;
// A longer driver message arrives cut to this size less one, and the reading loop goes on, since
// truncation still counts as success.
constexpr SQLSMALLINT kMessageBuffer = 512;

// Below 0x80 both sides' encodings are ASCII: such a text crosses unchanged.
bool plain_ascii(std::string_view text) {
    // The cast matters where char is signed: byte 0xE9 would be negative there and pass as less
    // than 0x80.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The result can be longer than the input: the one byte 0xE9 becomes the two bytes 0xC3 0xA9.
// Lengths handed to the driver must therefore be taken after this conversion.
std::string to_database(std::string_view text) {
    if (plain_ascii(text)) {
        return std::string(text);
    }
    return cp1252::to_qstring(text).toUtf8().toStdString();
}

std::string from_database(std::string text) {
    if (plain_ascii(text)) {
        return text;
    }
    return cp1252::from_qstring(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Drops the statement handle on every way out.
class Statement_Guard {
public:
    // Takes over the handle; a null one is allowed and is left alone on the way out.
    explicit Statement_Guard(SQLHSTMT statement) : statement_(statement) {}
    ~Statement_Guard() {
        if (statement_ != SQL_NULL_HSTMT) {
            SQLFreeHandle(SQL_HANDLE_STMT, statement_);
        }
    }
    // A copy would free the same handle a second time.
    Statement_Guard(const Statement_Guard&) = delete;
    Statement_Guard& operator=(const Statement_Guard&) = delete;

private:
    SQLHSTMT statement_;
};

// Leading blanks are skipped and the text's case is ignored, but word must be given in upper case.
// This compares a prefix and does not look at the character after it; a caller that needs the
// whole word compares the sizes too, as is_word in updated_table() does.
bool starts_with_word(std::string_view text, std::string_view word) {
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text.size() - start < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (ascii::upper(text[start + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

bool is_insert(std::string_view text) {
    return starts_with_word(text, "INSERT");
}

// Whether the statement only reads or changes rows; any other may change a table that a kept
// statement was prepared against.
bool touches_rows_only(std::string_view text) {
    // Judged by the first word alone. Anything else, such as CREATE or a query that begins with
    // WITH, answers false, which costs execute() no more than preparing array statements and
    // reading column defaults again.
    return is_insert(text) || starts_with_word(text, "UPDATE") ||
           starts_with_word(text, "DELETE") || starts_with_word(text, "SELECT");
}

} // namespace

// A failure here throws nothing: connected_ stays 0, and from then on execute(), fetch_text() and
// begin_transaction() return 0 without touching the driver.
ODBC_Class::ODBC_Class(const char* data_source, Qx_Op_Toolkit& toolkit) : toolkit_(toolkit) {
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_))) {
        // ODBC demands the version before a connection handle is allocated on the environment; in
        // the other order the allocation fails with a sequence error.
        SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_))) {
            connection_ = SQL_NULL_HDBC;
        }
    } else {
        environment_ = SQL_NULL_HENV;
    }
    if (connection_ != SQL_NULL_HDBC && data_source != nullptr) {
        const std::string name = to_database(data_source);
        // SQLConnect takes a non-const pointer but only reads the name, so the cast is harmless.
        // No user or password is passed; the data source has to supply what the database needs.
        const SQLRETURN rc =
            SQLConnect(connection_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(name.c_str())),
                       SQL_NTS, nullptr, SQL_NTS, nullptr, SQL_NTS);
        connected_ = SQL_SUCCEEDED(rc) ? 1 : 0;
    }
    // One notice serves every way of ending up without a connection: no environment, no connection
    // handle, a null data_source or a refused connect.
    if (connected_ == 0) {
        show("Connection Failed!", "", qx_ask::ok);
    }
}

// The order is fixed. An open transaction is committed first, because that sends the queued rows
// and needs the connection. Statement handles go before SQLDisconnect, which frees those still
// open and would leave the maps with dead handles. The connection handle goes before its
// environment.
ODBC_Class::~ODBC_Class() {
    if (in_transaction_) {
        (void)end_transaction();
    }
    drop_all_kept();
    drop_array_statements();
    if (connected_ != 0) {
        SQLDisconnect(connection_);
    }
    if (connection_ != SQL_NULL_HDBC) {
        SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    }
    if (environment_ != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, environment_);
    }
}

void ODBC_Class::show(const std::string& text, const char* caption, unsigned style) {
    (void)toolkit_.ask(Qx_Op_Question{text, caption, style}); // a notice: any answer goes on
}

// Transactions do not nest: a second call while one is open returns 0 and leaves the open one as
// it is.
int ODBC_Class::begin_transaction() {
    if (connected_ == 0 || in_transaction_) {
        return 0;
    }
    // With autocommit off the driver opens the transaction itself at the next statement, so no
    // BEGIN is sent.
    const SQLRETURN rc = SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    in_transaction_ = SQL_SUCCEEDED(rc);
    return in_transaction_ ? 1 : 0;
}

// Returns 1 when the queued rows ran and the commit succeeded. Without an open transaction it
// returns 0 and does nothing.
int ODBC_Class::end_transaction() {
    if (!in_transaction_) {
        return 0;
    }
    // This has to come before in_transaction_ is cleared: rows replayed through execute() would
    // otherwise be committed one at a time.
    const int queue_ran = flush_queued();
    in_transaction_ = false;
    // fetch_text() uses kept statements inside a transaction only, so they end with it. Array
    // statements stay for the next transaction.
    drop_all_kept();
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_COMMIT);
    SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT,
                      reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (!SQL_SUCCEEDED(rc)) {
        report_errors(SQL_NULL_HSTMT);
        return 0;
    }
    return queue_ran;
}

// Builds text for the user to read, not to run. Values fill the question marks from left to right,
// and marks beyond the last value stay: "a = ? AND b = ?" with the single value x gives "a = 'x'
// AND b = ?".
std::string ODBC_Class::statement_with_values(std::string_view text,
                                              std::span<const std::string> parameters) {
    std::string out;
    std::size_t next = 0;
    for (const char c : text) {
        if (c == '?' && next < parameters.size()) {
            out += '\'' + quote_sql_text(parameters[next++]) + '\'';
            continue;
        }
        out += c;
    }
    return out;
}

namespace {

struct Bound_Statement {
    // The struct does not free the handle. In execute() and fetch_text() a Statement_Guard does;
    // in fetch_kept() it belongs to kept_.
    SQLHSTMT handle = SQL_NULL_HSTMT;
    // Starts as an error, so a statement that never got a handle cannot pass for one that ran.
    SQLRETURN code = SQL_ERROR;
    // The converted values and their lengths must outlive the execution.
    std::vector<std::string> values;
    // The driver keeps the address of each element, so this vector must not grow once binding has
    // begun.
    std::vector<SQLLEN> lengths;
};

// Binds the values, converted, to the prepared statement; they stay in s until it has run.
SQLRETURN bind_values(std::span<const std::string> parameters, Bound_Statement& s) {
    s.values.reserve(parameters.size());
    s.lengths.reserve(parameters.size());
    for (const std::string& value : parameters) {
        s.values.push_back(to_database(value));
        s.lengths.push_back(static_cast<SQLLEN>(s.values.back().size()));
    }
    // Binding waits for a second pass, when both vectors are complete: SQLBindParameter stores
    // addresses, and a later push_back could move what they point at.
    for (std::size_t i = 0; i < s.values.size(); ++i) {
        // A VARCHAR parameter may not have column size 0, so an empty value is declared with size
        // 1. Its length stays 0, and it arrives as an empty string, not as NULL.
        const SQLULEN size = s.values[i].empty() ? 1 : s.values[i].size();
        const SQLRETURN code = SQLBindParameter(
            s.handle, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
            size, 0, s.values[i].data(), static_cast<SQLLEN>(s.values[i].size()), &s.lengths[i]);
        if (!SQL_SUCCEEDED(code)) {
            return code;
        }
    }
    return SQL_SUCCESS;
}

// Leaves one of two states in s. A null handle means the allocation failed. Otherwise code holds
// the result of the last step tried, and the handle stays open so that the caller can read its
// diagnostics or its rows, and then free it.
void execute_bound(SQLHDBC connection, std::string_view text,
                   std::span<const std::string> parameters, Bound_Statement& s) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &s.handle))) {
        s.handle = SQL_NULL_HSTMT;
        return;
    }
    std::string sql = to_database(text);
    auto* sql_text = reinterpret_cast<SQLCHAR*>(sql.data());
    // Without values there is nothing to bind, so the separate prepare step is saved.
    if (parameters.empty()) {
        s.code = SQLExecDirect(s.handle, sql_text, SQL_NTS);
        return;
    }
    s.code = SQLPrepare(s.handle, sql_text, SQL_NTS);
    if (!SQL_SUCCEEDED(s.code)) {
        return;
    }
    s.code = bind_values(parameters, s);
    if (!SQL_SUCCEEDED(s.code)) {
        return;
    }
    s.code = SQLExecute(s.handle);
}

} // namespace

// Must run before the statement is freed or used for another call, since either discards the
// driver's diagnostics. The user sees the driver's messages first, then the statement with its
// values filled in.
void ODBC_Class::report_failure(SQLHSTMT statement, std::string_view text,
                                std::span<const std::string> parameters) {
    report_errors(statement);
    show(statement_with_values(text, parameters), "Error String", qx_ask::ok);
}

int ODBC_Class::execute(std::string_view text, std::span<const std::string> parameters) {
    // Queued rows go first, so the statement works on a database that already has them. While the
    // queue is being replayed flush_queued() returns 1 at once, which lets run_alone() come
    // through here.
    if (connected_ == 0 || flush_queued() == 0) {
        return 0;
    }
    // Such a statement may alter a table, after which neither the prepared inserts nor the
    // remembered column defaults need hold.
    if (!touches_rows_only(text)) {
        drop_array_statements();
    }
    Bound_Statement s;
    execute_bound(connection_, text, parameters, s);
    // Made after the call because execute_bound() allocates the handle. From here on every return
    // frees it, after any report has been read from it.
    const Statement_Guard guard(s.handle);
    if (s.handle == SQL_NULL_HSTMT) {
        show("In Alloc", "", qx_ask::ok);
        return 0;
    }
    // An UPDATE or DELETE that matches no row answers "no data": nothing failed.
    if (!SQL_SUCCEEDED(s.code) && s.code != SQL_NO_DATA) {
        report_failure(s.handle, text, parameters);
        return 0;
    }
    // Inside a transaction nothing is committed here; end_transaction() does it for all statements
    // together.
    if (!in_transaction_) {
        SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_COMMIT);
    }
    return 1;
}

int ODBC_Class::fetch_text(ODBC_Result& result, std::string_view text,
                           std::span<const std::string> parameters) {
    if (connected_ == 0 || flush_queued() == 0) {
        return 0;
    }
    // Kept statements are found by their text, so they pay off where the values stay out of it. A
    // text without parameters runs directly and takes no place among them.
    if (in_transaction_ && !parameters.empty()) {
        return fetch_kept(result, text, parameters);
    }
    Bound_Statement s;
    execute_bound(connection_, text, parameters, s);
    const Statement_Guard guard(s.handle);
    if (s.handle == SQL_NULL_HSTMT) {
        show("In Alloc", "", qx_ask::ok);
        return 0;
    }
    if (!SQL_SUCCEEDED(s.code)) {
        report_failure(s.handle, text, parameters);
        return 0;
    }
    return fetch_rows(s.handle, result);
}

// The labels go into the result before any row, so a query that finds nothing still gives its
// column names. A statement without a result set has 0 columns and ends as a success with no
// cells.
int ODBC_Class::fetch_rows(SQLHSTMT statement, ODBC_Result& result) {
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement, &columns)) || columns < 0) {
        show("In Cols", "", qx_ask::ok);
        return 0;
    }
    std::vector<RowLabels> labels;
    describe_columns(statement, columns, labels);
    for (RowLabels& label : labels) {
        result.add_label(std::move(label));
    }
    return fetch_cells(statement, columns, result);
}

void ODBC_Class::describe_columns(SQLHSTMT statement, SQLSMALLINT columns,
                                  std::vector<RowLabels>& labels) {
    labels.reserve(static_cast<std::size_t>(columns));
    // ODBC counts columns from 1.
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
        SQLCHAR name[kNameBuffer] = {};
        SQLSMALLINT name_length = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT scale = 0;
        SQLSMALLINT nullable = 0;
        // The result code is not looked at: one label is added for each column whatever happens,
        // and fetch_kept() counts on that when it takes the number of columns from the labels.
        SQLDescribeCol(statement, static_cast<SQLUSMALLINT>(c), name, kNameBuffer, &name_length,
                       &type, &size, &scale, &nullable);
        labels.push_back({from_database(reinterpret_cast<char*>(name)),
                          std::string(ODBC_Result::type_name_of(type))});
    }
}

int ODBC_Class::fetch_cells(SQLHSTMT statement, SQLSMALLINT columns, ODBC_Result& result) {
    // Without a result set there is no cursor, and SQLFetch would report an error for a statement
    // that in fact succeeded.
    if (columns == 0) {
        return 1;
    }
    // Some drivers tell how many rows a SELECT has (others answer 0 or -1): then, once the
    // first row shows how long a row's texts run, the result makes room for the rest at once.
    SQLLEN expected = 0;
    if (!SQL_SUCCEEDED(SQLRowCount(statement, &expected)) || expected > kMostRowsReserved) {
        expected = 0;
    }
    SQLRETURN rc = SQL_SUCCESS;
    // Drivers turn numeric cells into text with the C library, which would write the user's
    // decimal sign; the result holds them as the database does.
    const number_text::C_Numbers_Scope c_numbers;
    // One buffer gathers every cell's pieces in turn; it keeps its room from cell to cell.
    std::string cell;
    char piece[kCellPiece];
    bool first_row = true;
    while (SQL_SUCCEEDED(rc = SQLFetch(statement))) {
        // Reached on the second row, when the first is complete. With 100 rows expected it makes
        // room for 99 more, then sets the hint to 0 so that this happens once. A driver's 0 or -1
        // fails the test and reserves nothing.
        if (!first_row && expected > 1) {
            result.reserve_rows(static_cast<std::size_t>(expected - 1));
            expected = 0;
        }
        first_row = false;
        for (SQLSMALLINT c = 1; c <= columns; ++c) {
            cell.clear();
            for (;;) {
                SQLLEN indicator = 0;
                const SQLRETURN got = SQLGetData(statement, static_cast<SQLUSMALLINT>(c),
                                                 SQL_C_CHAR, piece, kCellPiece, &indicator);
                // A NULL cell leaves the loop with nothing gathered and is added below as an empty
                // text. SQL_NO_DATA means the earlier pieces were the whole cell.
                if (got == SQL_NO_DATA || !SQL_SUCCEEDED(got) || indicator == SQL_NULL_DATA) {
                    if (!SQL_SUCCEEDED(got) && got != SQL_NO_DATA) {
                        report_errors(statement);
                        // When a later column fails, the row's earlier cells are already in the
                        // result; they have to go so that it holds whole rows. Rows read before
                        // this one stay.
                        result.drop_unfinished_row();
                        return 0;
                    }
                    break;
                }
                // A piece that did not hold the rest is full but for its terminating zero.
                const bool more = got == SQL_SUCCESS_WITH_INFO &&
                                  (indicator == SQL_NO_TOTAL || indicator >= kCellPiece);
                // The indicator gives the bytes left before this call. A cell of 10000 bytes
                // reports 10000, then 5905, then 1810: two pieces of 4095 are appended, then the
                // last 1810, and the loop ends. A cell of exactly 4096 bytes still needs two
                // calls, because the terminating zero takes one place in the buffer.
                cell.append(piece, more ? static_cast<std::size_t>(kCellPiece - 1)
                                        : static_cast<std::size_t>(indicator));
                if (!more) {
                    break;
                }
            }
            // from_database() takes its text by value, so a plain cell goes round it and saves
            // that copy.
            if (plain_ascii(cell)) {
                result.add_cell(cell);
            } else {
                result.add_cell(from_database(cell));
            }
        }
    }
    // The loop also ends when a fetch fails; SQL_NO_DATA alone means all rows were read. After a
    // failure the rows already added stay in the result.
    if (rc != SQL_NO_DATA) {
        report_errors(statement);
        return 0;
    }
    return 1;
}

// Kept statements

int ODBC_Class::fetch_kept(ODBC_Result& result, std::string_view text,
                           std::span<const std::string> parameters) {
    // The SQL text is the whole key: the same query with other values finds the handle already
    // prepared and its columns already described.
    auto found = kept_.find(text);
    if (found == kept_.end()) {
        // At the limit the statement unused for longest makes way: with last uses 5, 9 and 7, the
        // one with 5 is dropped.
        if (kept_.size() >= kept_limit) {
            const auto oldest =
                std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
                    return a.second.last_use < b.second.last_use;
                });
            drop_kept(oldest->first);
        }
        SQLHSTMT handle = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &handle))) {
            show("In Alloc", "", qx_ask::ok);
            return 0;
        }
        std::string sql = to_database(text);
        if (!SQL_SUCCEEDED(SQLPrepare(handle, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) {
            report_failure(handle, text, parameters);
            // Freed by hand, since kept_ does not own the handle yet, and after the report, which
            // reads its diagnostics.
            SQLFreeHandle(SQL_HANDLE_STMT, handle);
            return 0;
        }
        // Stored only once it is prepared, so an entry found in kept_ can be bound and executed
        // straight away.
        found = kept_.emplace(std::string(text), Kept_Statement{handle, 0, nullptr}).first;
    }
    Kept_Statement& kept = found->second;
    kept.last_use = ++use_clock_;
    // s borrows the handle and holds the values for this run alone. The handle remembers their
    // addresses after s is gone, so it must not be executed again before bind_values() has run.
    Bound_Statement s;
    s.handle = kept.handle;
    s.code = bind_values(parameters, s);
    if (SQL_SUCCEEDED(s.code)) {
        s.code = SQLExecute(s.handle);
    }
    if (!SQL_SUCCEEDED(s.code)) {
        report_failure(s.handle, text, parameters);
        // A statement that failed is not tried again: the next call with this text prepares a new
        // one. Both kept and found are dead after this line, and after the other drop_kept() calls
        // below.
        drop_kept(found->first);
        return 0;
    }
    // The columns are described on the first run and remembered, which saves one driver call per
    // column on later runs.
    if (!kept.labels) {
        SQLSMALLINT columns = 0;
        if (!SQL_SUCCEEDED(SQLNumResultCols(s.handle, &columns)) || columns < 0) {
            show("In Cols", "", qx_ask::ok);
            drop_kept(found->first);
            return 0;
        }
        auto labels = std::make_shared<std::vector<RowLabels>>();
        describe_columns(s.handle, columns, *labels);
        kept.labels = std::move(labels);
    }
    // The labels are held by a shared pointer, so a result that holds on to them is not hurt when
    // the statement is dropped.
    result.share_labels(kept.labels);
    if (fetch_cells(s.handle, static_cast<SQLSMALLINT>(kept.labels->size()), result) == 0) {
        drop_kept(found->first);
        return 0;
    }
    // Ready for the next values; every run binds all of its values again before it executes.
    SQLFreeStmt(s.handle, SQL_CLOSE);
    return 1;
}

// The text passed in may be the key inside the very entry that is erased, so it must not be read
// after the erase. An unknown text is ignored.
void ODBC_Class::drop_kept(const std::string& text) {
    const auto found = kept_.find(text);
    if (found == kept_.end()) {
        return;
    }
    if (found->second.handle != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, found->second.handle);
    }
    kept_.erase(found);
}

// Frees the handles directly instead of calling drop_kept(), whose erase would invalidate the
// loop's iterator.
void ODBC_Class::drop_all_kept() {
    for (auto& [text, kept] : kept_) {
        if (kept.handle != SQL_NULL_HSTMT) {
            SQLFreeHandle(SQL_HANDLE_STMT, kept.handle);
        }
    }
    kept_.clear();
}

// Queued rows

namespace {

// The table "INSERT INTO <table> ..." names, as the text spells it.
std::string_view inserted_table(std::string_view shape) {
    constexpr std::string_view blank = " \t\r\n";
    std::size_t at = shape.find_first_not_of(blank);
    // Counts on the caller having checked is_insert(). In "INSERT INTO parts (a)" the search goes
    // from 0 to 7, where INTO starts, then to 12, and the name ends before the next blank or "(":
    // "parts".
    at = shape.find_first_not_of(blank, at + 6); // past INSERT
    if (at != std::string_view::npos && shape.size() - at > 4) {
        at = shape.find_first_not_of(blank, at + 4); // past INTO
    }
    if (at == std::string_view::npos) {
        // With no name to be found the whole shape serves instead, so an INSERT always gets a
        // table text that is not empty.
        return shape;
    }
    const auto end = shape.find_first_of(" \t\r\n(", at);
    return shape.substr(at, end == std::string_view::npos ? end : end - at);
}

std::string upper_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = ascii::upper(c);
    }
    return out;
}

bool identifier_char(char c) {
    // isalnum is undefined for a negative char, hence the cast. Quotes, dots and inner blanks are
    // not identifier characters, so quoted or qualified names fail the plain-name tests.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The columns of "INSERT INTO <table> (<column>, ...) VALUES (?, ...)", upper case, when the
// shape is exactly that: plain names, one "?" per column and nothing after the list. Else
// none.
std::vector<std::string> insert_columns(std::string_view shape) {
    constexpr std::string_view blank = " \t\r\n";
    std::size_t at = shape.find('(');
    const std::size_t values = at == std::string_view::npos ? at : shape.find(')', at);
    if (values == std::string_view::npos) {
        return {};
    }
    std::vector<std::string> columns;
    std::string_view list = shape.substr(at + 1, values - at - 1);
    for (;;) {
        const std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        const std::size_t first = name.find_first_not_of(blank);
        const std::size_t last = name.find_last_not_of(blank);
        // An empty place, as in "(a, , b)" or "()", means the shape is not the plain one.
        if (first == std::string_view::npos) {
            return {};
        }
        name = name.substr(first, last - first + 1);
        if (!std::all_of(name.begin(), name.end(), identifier_char)) {
            return {};
        }
        columns.push_back(upper_case(name));
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    std::string_view rest = shape.substr(values + 1);
    // When only blanks are left the search gives npos, and the minimum turns that into removing
    // everything.
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(blank)));
    if (!starts_with_word(rest, "VALUES")) {
        return {};
    }
    rest.remove_prefix(6);
    // Walks the list with two expectations in turn. "(?, ?)" opens, counts one mark, takes the
    // comma, counts the second and closes. "(?, 5)" fails at the 5, "(?,)" at the bracket, and
    // anything but blanks after the bracket fails too.
    std::size_t marks = 0;
    bool expect_mark = true;
    bool open = false;
    bool closed = false;
    for (const char c : rest) {
        if (blank.find(c) != std::string_view::npos) {
            continue;
        }
        if (closed) {
            return {};
        }
        if (!open) {
            if (c != '(') {
                return {};
            }
            open = true;
        } else if (expect_mark && c == '?') {
            ++marks;
            expect_mark = false;
        } else if (!expect_mark && c == ',') {
            expect_mark = true;
        } else if (!expect_mark && c == ')') {
            closed = true;
        } else {
            return {};
        }
    }
    // Equal counts guarantee that the n-th value belongs to the n-th column, on which
    // merges_into_run() and run_alone() both rely.
    if (!closed || marks != columns.size()) {
        return {};
    }
    return columns;
}

// The table of "UPDATE <table> SET <column> = ?, ... WHERE <column> = ? AND ...", when the
// shape is exactly that (plain names, the WHERE part optional); else empty. Such an update
// changes rows of its own table alone and reads no other table.
std::string_view updated_table(std::string_view shape) {
    // "UPDATE parts SET qty = ? WHERE id = ?" is read as UPDATE, parts, SET, qty, =, ?, WHERE, id,
    // =, ? and the end, and gives "parts". A qualified name fails at its dot, where SET is
    // expected, so such updates are queued by shape.
    std::size_t at = 0;
    // The next name, or the next single character; empty at the end.
    const auto token = [&shape, &at]() -> std::string_view {
        at = std::min(shape.size(), shape.find_first_not_of(" \t\r\n", at));
        std::size_t end = at;
        while (end < shape.size() && identifier_char(shape[end])) {
            ++end;
        }
        // Anything that is no identifier character forms a token of its own, so "=?" reads as two
        // tokens even without a blank between them.
        if (end == at && end < shape.size()) {
            ++end;
        }
        const std::string_view piece = shape.substr(at, end - at);
        at = end;
        return piece;
    };
    const auto is_word = [](std::string_view piece, std::string_view word) {
        return piece.size() == word.size() && starts_with_word(piece, word);
    };
    const auto is_name = [](std::string_view piece) {
        return !piece.empty() && std::all_of(piece.begin(), piece.end(), identifier_char);
    };
    if (!is_word(token(), "UPDATE")) {
        return {};
    }
    const std::string_view table = token();
    if (!is_name(table) || !is_word(token(), "SET")) {
        return {};
    }
    bool where = false;
    for (;;) {
        // Each turn consumes one "<name> = ?". The order of the tests matters, because every call
        // of token() moves on; || keeps them left to right.
        if (!is_name(token()) || token() != "=" || token() != "?") {
            return {};
        }
        const std::string_view next = token();
        if (next.empty()) {
            return table;
        }
        if (!where && next == ",") {
            continue;
        }
        // The first WHERE ends the comma list; from then on only AND may join conditions, so an OR
        // or a further comma makes the shape count as not plain.
        if (is_word(next, where ? "AND" : "WHERE")) {
            where = true;
            continue;
        }
        return {};
    }
}

// What names a table in the queue's keys: the name without its schema and quotes, so that
// every spelling of one table shares its key (two tables may share one too, which only keeps
// their rows in order).
std::string_view table_key(std::string_view name) {
    // The last dot ends the schema part: main."Parts" becomes "Parts" in quotes, and then Parts
    // without them. Upper and lower case are left to the index, which ignores the difference.
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        name.remove_prefix(dot + 1);
    }
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = name.substr(1, name.size() - 2);
    }
    return name;
}

// Where name stands among columns, or npos.
std::size_t column_at(const std::vector<std::string>& columns, const std::string& name) {
    const auto found = std::find(columns.begin(), columns.end(), name);
    return found == columns.end() ? std::string::npos
                                  : static_cast<std::size_t>(found - columns.begin());
}

} // namespace

// Takes one row: shape is the statement with a "?" for each value. Outside a transaction it runs
// at once. Inside one, a 1 usually means just that the row was taken; its failure shows at a later
// flush, which another call may set off.
int ODBC_Class::queue(std::string_view shape, std::vector<Queued_Value> values) {
    if (!in_transaction_ || connected_ == 0) {
        std::string text;
        std::vector<std::string> parameters;
        compose(shape, values, text, parameters);
        return execute(text, parameters);
    }
    // Rows of other statements than an INSERT or a plain UPDATE keep their place: they gather
    // only behind rows of their own shape.
    const bool insert = is_insert(shape);
    const std::string_view table = insert ? inserted_table(shape) : updated_table(shape);
    const bool table_row = !table.empty();
    const std::string_view key = table_row ? table_key(table) : shape;
    auto found = table_index_.find(key);
    // A flush runs table after table, not in the order of queueing, so rows of different tables
    // may pass one another. INSERTs and plain UPDATEs can mix freely in that way. Any other
    // statement might read another table, so it waits behind rows of its own shape alone.
    const bool joins_its_kind = table_row ? queue_holds_table_rows_ || queued_.empty()
                                          : found != table_index_.end() && tables_.size() == 1;
    if (!joins_its_kind) {
        if (flush_queued() == 0) {
            return 0;
        }
        // The flush emptied table_index_, so the iterator found before it must not be used again.
        found = table_index_.end();
    }
    if (found == table_index_.end()) {
        // The size before the new entry is added is the index that entry will get.
        found = table_index_.emplace(std::string(key), tables_.size()).first;
        tables_.emplace_back();
    }
    std::vector<Queued_Batch>& runs = tables_[found->second].runs;
    // Only the table's last run may take the row, since joining an earlier one would move it ahead
    // of the rows in between. INSERT, UPDATE, INSERT on one table therefore makes three runs.
    // Merging different column lists is for INSERTs alone.
    if (runs.empty() || (!joins_run(runs.back(), shape, values) &&
                         !(insert && merges_into_run(table, runs.back(), shape, values)))) {
        runs.push_back({std::string(shape),
                        std::vector<Queued_Value::Kind>(values.size(), Queued_Value::Kind::null),
                        {},
                        {},
                        false,
                        {},
                        {},
                        {}});
        (void)joins_run(runs.back(), shape, values);
    }
    Queued_Batch& run = runs.back();
    // Remembers the shape the row came with. The run's own shape may be widened by later merges,
    // and run_alone() needs the row's own statement.
    std::size_t shape_at = 0;
    while (shape_at < run.row_shapes.size() && run.row_shapes[shape_at] != shape) {
        ++shape_at;
    }
    if (shape_at == run.row_shapes.size()) {
        run.row_shapes.emplace_back(shape);
    }
    queue_holds_table_rows_ = table_row;
    // Recorded before the row is added, so rows.size() is the index it is about to get. Indexes
    // are used because the vectors may move as they grow and are handed over whole at a flush.
    queued_.push_back(
        {static_cast<std::uint32_t>(found->second), static_cast<std::uint32_t>(runs.size() - 1),
         static_cast<std::uint32_t>(run.rows.size()), static_cast<std::uint32_t>(shape_at)});
    run.rows.push_back(std::move(values));
    if (queued_.size() >= queue_limit) {
        return flush_queued();
    }
    return 1;
}

// Turns a shape and its values into the text and parameters that execute() takes. "(?, ?, ?)" with
// the integer 7, a null and the parameter text ab gives "(7, NULL, ?)" and the one parameter ab. A
// question mark inside a value is not filled again, because the loop reads the shape and not the
// text it builds.
void ODBC_Class::compose(std::string_view shape, std::span<const Queued_Value> values,
                         std::string& text, std::vector<std::string>& parameters) {
    text.clear();
    parameters.clear();
    text.reserve(shape.size() + 16 * values.size());
    std::size_t next = 0;
    for (const char c : shape) {
        if (c != '?' || next == values.size()) {
            text += c;
            continue;
        }
        const Queued_Value& value = values[next++];
        switch (value.kind) {
        case Queued_Value::Kind::text:
            if (value.parameter) {
                text += '?';
                parameters.push_back(value.text);
            } else {
                text += '\'';
                text += quote_sql_text(value.text);
                text += '\'';
            }
            break;
        case Queued_Value::Kind::integer:
            text += std::to_string(value.integer);
            break;
        case Queued_Value::Kind::null:
            text += "NULL";
            break;
        }
    }
}

// Runs one queued row through execute(), so a failure is reported with that row's own statement
// and values.
int ODBC_Class::run_alone(const std::vector<Queued_Table>& tables, const Queued_Row& row) {
    const Queued_Batch& run = tables[row.table].runs[row.run];
    const std::vector<Queued_Value>& laid = run.rows[row.row];
    const std::string& shape = run.row_shapes[row.shape];
    std::vector<Queued_Value> values;
    if (shape == run.shape) {
        values = laid;
    } else {
        // A row that joined a run naming other columns: its own values, by column name.
        for (const std::string& column : insert_columns(shape)) {
            const std::size_t at = column_at(run.columns, column);
            // If the run has columns A, B, C laid out as 1, null, 3 and the row came as "(C, A)",
            // this gives 3, 1. A column left out by the row's statement stays out, so the database
            // fills it as it would have without the queue.
            values.push_back(at < laid.size() ? laid[at] : Queued_Value{});
        }
    }
    std::string text;
    std::vector<std::string> parameters;
    compose(shape, values, text, parameters);
    return execute(text, parameters);
}

// Folds the case just as Folded_Equal does; if one changed without the other, equal names could
// land in different buckets and not be found.
std::size_t ODBC_Class::Folded_Hash::operator()(std::string_view text) const {
    // FNV-1a over the upper-case bytes.
    std::size_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(ascii::upper(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool ODBC_Class::Folded_Equal::operator()(std::string_view a, std::string_view b) const {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii::upper(x) == ascii::upper(y);
           });
}

// Decides whether a row fits the run as it stands: the same shape, letter for letter, and in each
// column the same kind, where null fits with any. On false the run is unchanged.
bool ODBC_Class::joins_run(Queued_Batch& run, std::string_view shape,
                           const std::vector<Queued_Value>& values) {
    if (run.shape != shape || run.kinds.size() != values.size()) {
        return false;
    }
    for (std::size_t c = 0; c < values.size(); ++c) {
        const Queued_Value::Kind kind = values[c].kind;
        if (kind != Queued_Value::Kind::null && run.kinds[c] != Queued_Value::Kind::null &&
            run.kinds[c] != kind) {
            return false;
        }
    }
    // Done after all columns have passed, so a refused row leaves no trace. A column that held
    // only nulls takes the first kind it meets: integer, null joined by null, text becomes
    // integer, text.
    for (std::size_t c = 0; c < values.size(); ++c) {
        if (run.kinds[c] == Queued_Value::Kind::null) {
            run.kinds[c] = values[c].kind;
        }
    }
    return true;
}

// Moves the row's values to their places in a wider row and fills the rest with nulls. With places
// 2, 0 and size 3, the row 7, x becomes x, null, 7. places must have no more entries than the row
// and no place twice.
void ODBC_Class::widen(std::vector<Queued_Value>& row, const std::vector<std::size_t>& places,
                       std::size_t size) {
    // Laid out in the kept room, which then keeps the row's old buffer for the next row.
    widened_.resize(size);
    // The kept room still holds what the last swap left there, so every field is reset. clear()
    // leaves the strings their memory for reuse.
    for (Queued_Value& value : widened_) {
        value.kind = Queued_Value::Kind::null;
        value.text.clear();
        value.integer = 0;
        value.parameter = false;
    }
    for (std::size_t c = 0; c < places.size(); ++c) {
        std::swap(widened_[places[c]], row[c]);
    }
    row.swap(widened_);
}

// Hands back the memory of a row that has already been sent, or an empty row when there is none.
// The spare still has the size and values of its last use, so the caller has to set all of them.
std::vector<ODBC_Queued_Value> ODBC_Class::spare_row() {
    if (spare_rows_.empty()) {
        return {};
    }
    std::vector<Queued_Value> row = std::move(spare_rows_.back());
    spare_rows_.pop_back();
    return row;
}

// Empties the rows it takes, so it must come after their last use. Rows beyond queue_limit are
// left to be freed with their tables.
void ODBC_Class::keep_spare_rows(std::vector<Queued_Table>& tables) {
    for (Queued_Table& table : tables) {
        for (Queued_Batch& run : table.runs) {
            for (std::vector<Queued_Value>& row : run.rows) {
                if (spare_rows_.size() >= queue_limit) {
                    return;
                }
                spare_rows_.push_back(std::move(row));
            }
        }
    }
}

// Lets an INSERT join a run that names more, fewer or reordered columns, by laying all rows out in
// the wider list with nulls for what is left out. An omitted column would get its default where an
// explicit NULL would not, so this needs columns without one. On false neither the rows nor the
// run's shape have changed.
bool ODBC_Class::merges_into_run(std::string_view table, Queued_Batch& run, std::string_view shape,
                                 std::vector<Queued_Value>& values) {
    // The narrower shape of the run's last merge again: only the kinds are left to compare.
    if (!run.narrow_shape.empty() && run.narrow_shape == shape &&
        run.narrow_places.size() == values.size()) {
        // Columns and defaults were checked when this pair of shapes first merged, and each change
        // of the run's shape sets the narrow shape and places anew, so they still match.
        for (std::size_t c = 0; c < values.size(); ++c) {
            const Queued_Value::Kind a = values[c].kind;
            const Queued_Value::Kind b = run.kinds[run.narrow_places[c]];
            if (a != Queued_Value::Kind::null && b != Queued_Value::Kind::null && a != b) {
                return false;
            }
        }
        widen(values, run.narrow_places, run.kinds.size());
        return joins_run(run, run.shape, values);
    }
    if (!run.columns_read) {
        run.columns = insert_columns(run.shape);
        run.columns_read = true;
    }
    std::vector<std::string> columns = insert_columns(shape);
    // An empty list means one of the shapes is not a plain INSERT, and its values cannot be told
    // apart by column.
    if (run.columns.empty() || columns.empty() || columns.size() != values.size()) {
        return false;
    }
    // Lists of equal length count the row as the narrower one. They then differ in order alone,
    // nothing is left out and the catalog is not asked.
    const bool row_is_narrower = columns.size() <= run.columns.size();
    const std::vector<std::string>& narrow = row_is_narrower ? columns : run.columns;
    const std::vector<std::string>& wide = row_is_narrower ? run.columns : columns;
    // Where each column of the narrower shape stands in the wider one.
    std::vector<std::size_t> places(narrow.size());
    std::vector<bool> named(wide.size(), false);
    for (std::size_t c = 0; c < narrow.size(); ++c) {
        places[c] = column_at(wide, narrow[c]);
        // Refuses a column the wider list lacks, and one named twice, whose two values would fall
        // on the same place.
        if (places[c] == std::string::npos || named[places[c]]) {
            return false;
        }
        named[places[c]] = true;
    }
    std::vector<std::string> left_out;
    for (std::size_t c = 0; c < wide.size(); ++c) {
        if (!named[c]) {
            left_out.push_back(wide[c]);
        }
    }
    // Both sides' kinds where both have one, in the wider order.
    std::vector<Queued_Value::Kind> kinds(wide.size(), Queued_Value::Kind::null);
    for (std::size_t c = 0; c < narrow.size(); ++c) {
        kinds[places[c]] = row_is_narrower ? values[c].kind : run.kinds[c];
    }
    const std::vector<Queued_Value::Kind>& wide_kinds = row_is_narrower ? run.kinds : kinds;
    for (std::size_t c = 0; c < narrow.size(); ++c) {
        const Queued_Value::Kind a = row_is_narrower ? values[c].kind : run.kinds[c];
        const Queued_Value::Kind b =
            row_is_narrower ? wide_kinds[places[c]] : values[places[c]].kind;
        if (a != Queued_Value::Kind::null && b != Queued_Value::Kind::null && a != b) {
            return false;
        }
    }
    // Comes last because it may have to query the catalog; the cheaper refusals are over by now.
    if (!left_out.empty() && !have_no_default(table, left_out)) {
        return false;
    }
    if (row_is_narrower) {
        widen(values, places, wide.size());
        run.narrow_shape = std::string(shape);
    } else {
        // The new row names more columns, so the rows already queued are laid out again in its
        // order. They keep their indexes, so the entries in queued_ still point at them.
        for (std::vector<Queued_Value>& row : run.rows) {
            widen(row, places, wide.size());
        }
        // The run's former shape becomes the narrow one, so further rows in that shape take the
        // short way at the top.
        run.narrow_shape = std::move(run.shape);
        run.shape = std::string(shape);
        // narrow, wide and wide_kinds refer to the lists moved here and below, so they must not be
        // read after this point.
        run.kinds = std::move(kinds);
        run.columns = std::move(columns);
    }
    run.narrow_places = std::move(places);
    // Cannot refuse, as the kinds were compared above; it is called to record the new row's kinds
    // in the run.
    return joins_run(run, run.shape, values);
}

// True when the catalog lists every one of these columns and none has a default. A column it does
// not list answers false, so a failed lookup prevents a merge and does not risk a wrong one. Names
// in columns must be upper case, as insert_columns() gives them.
bool ODBC_Class::have_no_default(std::string_view table, const std::vector<std::string>& columns) {
    auto known = columns_without_default_.find(table);
    if (known == columns_without_default_.end()) {
        // The catalog's names may be folded to lower case; a pattern's "_" matches any
        // character, so only rows naming the table itself count. A column that has a default
        // in any table of that name counts as having one.
        std::vector<std::string> seen;
        std::vector<std::string> with_default;
        const std::string upper = upper_case(table);
        std::string lower(table);
        for (char& c : lower) {
            c = ascii::lower(c);
        }
        // The lower-case spelling is tried only if the first found no columns.
        for (const std::string& name : {std::string(table), lower}) {
            SQLHSTMT handle = SQL_NULL_HSTMT;
            if (!seen.empty() ||
                !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &handle))) {
                break;
            }
            std::string pattern = to_database(name);
            std::string all = "%";
            if (SQL_SUCCEEDED(SQLColumns(handle, nullptr, 0, nullptr, 0,
                                         reinterpret_cast<SQLCHAR*>(pattern.data()), SQL_NTS,
                                         reinterpret_cast<SQLCHAR*>(all.data()), SQL_NTS))) {
                while (SQL_SUCCEEDED(SQLFetch(handle))) {
                    SQLCHAR cell[kNameBuffer] = {};
                    SQLLEN length = 0;
                    if (!SQL_SUCCEEDED(
                            SQLGetData(handle, 3, SQL_C_CHAR, cell, kNameBuffer, &length)) ||
                        length == SQL_NULL_DATA ||
                        upper_case(reinterpret_cast<char*>(cell)) != upper) {
                        continue;
                    }
                    // The cells are read in rising order, 3, 4 and then 13, because many drivers
                    // cannot go back to an earlier column with SQLGetData.
                    if (!SQL_SUCCEEDED(
                            SQLGetData(handle, 4, SQL_C_CHAR, cell, kNameBuffer, &length)) ||
                        length == SQL_NULL_DATA) {
                        continue;
                    }
                    const std::string column = upper_case(reinterpret_cast<char*>(cell));
                    SQLCHAR fallback[kNameBuffer] = {};
                    SQLLEN fallback_length = 0;
                    const SQLRETURN got =
                        SQLGetData(handle, 13, SQL_C_CHAR, fallback, kNameBuffer, &fallback_length);
                    seen.push_back(column);
                    // Only a NULL here proves that there is no default. A value that could not be
                    // read counts as one, and so does one cut short by the buffer.
                    if (!SQL_SUCCEEDED(got) || fallback_length != SQL_NULL_DATA) {
                        with_default.push_back(column);
                    }
                }
            }
            SQLFreeHandle(SQL_HANDLE_STMT, handle);
        }
        std::vector<std::string> without;
        // Several tables of this name may list a column more than once; it is kept once, and not
        // at all if any of them gives it a default.
        for (const std::string& column : seen) {
            if (column_at(with_default, column) == std::string::npos &&
                column_at(without, column) == std::string::npos) {
                without.push_back(column);
            }
        }
        // An empty answer is stored too, so the catalog is not asked again for this table until
        // drop_array_statements() clears the cache.
        known = columns_without_default_.emplace(std::string(table), std::move(without)).first;
    }
    return std::all_of(columns.begin(), columns.end(), [&known](const std::string& column) {
        return column_at(known->second, column) != std::string::npos;
    });
}

// For the savepoint commands: shows no notice, neither flushes nor commits, and leaves it to
// flush_queued() to act on a failure. The text goes out unconverted, so it must be ASCII.
bool ODBC_Class::run_direct(const char* sql) {
    SQLHSTMT handle = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &handle))) {
        return false;
    }
    const SQLRETURN rc =
        SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
    SQLFreeHandle(SQL_HANDLE_STMT, handle);
    return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
}

// Gives the prepared statement for a run, or null on failure, without a notice. array_statements_
// owns the handle, so the caller must not free it.
SQLHSTMT ODBC_Class::array_statement(const Queued_Batch& batch) {
    // The key is the shape, a zero byte and one character for each column's kind. The kinds belong
    // to it because the same text binds other SQL types when a column holds integers instead of
    // text.
    std::string key = batch.shape;
    key.push_back('\0');
    for (const Queued_Value::Kind kind : batch.kinds) {
        key.push_back(static_cast<char>('0' + static_cast<int>(kind)));
    }
    if (const auto found = array_statements_.find(key); found != array_statements_.end()) {
        return found->second;
    }
    // Drops all of them at once instead of the oldest. Handles given out before are dead
    // afterwards; run_batch() has finished with its own by the time it asks for another.
    if (array_statements_.size() >= array_statement_limit) {
        drop_array_statements();
    }
    SQLHSTMT handle = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &handle))) {
        return SQL_NULL_HSTMT;
    }
    std::string sql = to_database(batch.shape);
    // Column-wise binding gives each parameter one array of values and one of lengths, which is
    // how run_batch() lays them out. The setting stays with the handle, so it is made once.
    if (!SQL_SUCCEEDED(SQLPrepare(handle, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(handle, SQL_ATTR_PARAM_BIND_TYPE,
                                      reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0))) {
        SQLFreeHandle(SQL_HANDLE_STMT, handle);
        return SQL_NULL_HSTMT;
    }
    array_statements_.emplace(std::move(key), handle);
    return handle;
}

void ODBC_Class::drop_array_statements() {
    for (auto& [key, handle] : array_statements_) {
        SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
    array_statements_.clear();
    // What is known about defaults depends on the table definitions just as the prepared
    // statements do, so both are forgotten together.
    columns_without_default_.clear();
}

// Sends the run in slices of at most array_rows: if that were 100, 250 rows would go as 100, 100
// and 50. On false, earlier slices or part of this one may already be in the database, so the
// caller has to roll back to its savepoint.
bool ODBC_Class::run_batch(const Queued_Batch& batch) {
    const SQLHSTMT handle = array_statement(batch);
    if (handle == SQL_NULL_HSTMT) {
        return false;
    }
    const std::size_t columns = batch.kinds.size();
    std::vector<Column_Array>& arrays = array_columns_;
    // The arrays are kept from batch to batch for their memory and only grow here, before anything
    // is bound to them.
    if (arrays.size() < columns) {
        arrays.resize(columns);
    }
    std::vector<SQLUSMALLINT>& statuses = array_statuses_;
    statuses.resize(array_rows);
    SQLULEN processed = 0;
    for (std::size_t first = 0; first < batch.rows.size(); first += array_rows) {
        const std::size_t count = std::min(array_rows, batch.rows.size() - first);
        for (std::size_t c = 0; c < columns; ++c) {
            Column_Array& array = arrays[c];
            // Every row starts as NULL, and those with a value overwrite it. The buffers may move
            // when they are refilled, so each slice binds them again.
            array.indicators.assign(count, SQL_NULL_DATA);
            const Queued_Value::Kind kind = batch.kinds[c];
            if (kind == Queued_Value::Kind::integer) {
                array.integers.resize(count);
                for (std::size_t r = 0; r < count; ++r) {
                    const Queued_Value& value = batch.rows[first + r][c];
                    array.integers[r] = value.integer;
                    // For a fixed-size integer the driver ignores any length, so 0 just says "not
                    // NULL". For a null row the number itself does not matter.
                    array.indicators[r] = value.kind == kind ? 0 : SQL_NULL_DATA;
                }
                if (!SQL_SUCCEEDED(SQLBindParameter(
                        handle, static_cast<SQLUSMALLINT>(c + 1), SQL_PARAM_INPUT, SQL_C_SBIGINT,
                        SQL_BIGINT, 0, 0, array.integers.data(), 0, array.indicators.data()))) {
                    return false;
                }
                continue;
            }
            // A plain ASCII text crosses as it stands; only the others are converted.
            array.converted.resize(count);
            // The views point into the batch's rows or into array.converted, which already has its
            // full size, so filling it does not move the strings they refer to.
            array.texts.assign(count, std::string_view());
            // Stays 1 when the column has no text in this slice. A column of nothing but nulls
            // also comes this way and is bound as VARCHAR with all its indicators NULL.
            array.width = 1;
            for (std::size_t r = 0; r < count; ++r) {
                const Queued_Value& value = batch.rows[first + r][c];
                if (value.kind != Queued_Value::Kind::text) {
                    continue;
                }
                if (plain_ascii(value.text)) {
                    array.texts[r] = value.text;
                } else {
                    array.converted[r] = to_database(value.text);
                    array.texts[r] = array.converted[r];
                }
                array.width = std::max(array.width, static_cast<SQLLEN>(array.texts[r].size() + 1));
            }
            // One block with a fixed step per row. The texts "ab" and "abcd" give a width of 5:
            // row 0 starts at byte 0, row 1 at byte 5, and the column size bound below is 4.
            array.bytes.assign(count * static_cast<std::size_t>(array.width), '\0');
            for (std::size_t r = 0; r < count; ++r) {
                if (batch.rows[first + r][c].kind != Queued_Value::Kind::text) {
                    continue;
                }
                const std::string_view text = array.texts[r];
                std::copy(text.begin(), text.end(),
                          array.bytes.begin() + static_cast<std::ptrdiff_t>(r) * array.width);
                // The exact length keeps the padding out of the database and tells an empty text,
                // with 0, from a NULL.
                array.indicators[r] = static_cast<SQLLEN>(text.size());
            }
            if (!SQL_SUCCEEDED(SQLBindParameter(
                    handle, static_cast<SQLUSMALLINT>(c + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                    SQL_VARCHAR, static_cast<SQLULEN>(std::max<SQLLEN>(array.width - 1, 1)), 0,
                    array.bytes.data(), array.width, array.indicators.data()))) {
                return false;
            }
        }
        processed = 0;
        // Clears what the slice before left, so that old success codes cannot stand in for rows
        // the driver did not report.
        std::fill(statuses.begin(), statuses.end(), SQL_PARAM_UNUSED);
        // All three are set for each slice: the last may be shorter, and processed is a local
        // variable while the handle lives on, so its address from an earlier batch is no longer
        // valid.
        if (!SQL_SUCCEEDED(SQLSetStmtAttr(handle, SQL_ATTR_PARAMSET_SIZE,
                                          reinterpret_cast<SQLPOINTER>(count), 0)) ||
            !SQL_SUCCEEDED(SQLSetStmtAttr(handle, SQL_ATTR_PARAM_STATUS_PTR, statuses.data(), 0)) ||
            !SQL_SUCCEEDED(SQLSetStmtAttr(handle, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0))) {
            return false;
        }
        // SQL_SUCCESS means every row ran; with SQL_SUCCESS_WITH_INFO only the rows' statuses
        // tell, and a driver that leaves them unset leaves the rows to run one by one.
        const SQLRETURN rc = SQLExecute(handle);
        // A driver that stops early, or that does not handle arrays and leaves processed at 0, is
        // caught here, and the rows then go one by one.
        if (processed != count ||
            (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA)) {
            return false;
        }
        if (rc == SQL_SUCCESS_WITH_INFO &&
            std::any_of(statuses.begin(), statuses.begin() + static_cast<std::ptrdiff_t>(count),
                        [](SQLUSMALLINT status) {
                            return status != SQL_PARAM_SUCCESS &&
                                   status != SQL_PARAM_SUCCESS_WITH_INFO;
                        })) {
            return false;
        }
        SQLFreeStmt(handle, SQL_CLOSE);
    }
    return true;
}

int ODBC_Class::flush_queued() {
    // Replayed rows go through execute(), which calls this again; the flag stops that recursion.
    if (queued_.empty() || replaying_) {
        return 1;
    }
    // The queue is emptied before anything runs, so rows that fail are not left behind to be sent
    // again by the next statement.
    std::vector<Queued_Table> tables = std::move(tables_);
    std::vector<Queued_Row> rows = std::move(queued_);
    tables_.clear();
    table_index_.clear();
    queued_.clear();
    queue_holds_table_rows_ = false;

    // If no savepoint can be set the arrays are skipped, since there would be no way to take half
    // of them back.
    if (run_direct("SAVEPOINT kx_queued_rows")) {
        const bool all_ran =
            std::all_of(tables.begin(), tables.end(), [this](const Queued_Table& table) {
                // Runs of one table go in the order they were begun, so an UPDATE follows the
                // INSERTs queued before it. The first failure stops everything that is left.
                return std::all_of(table.runs.begin(), table.runs.end(),
                                   [this](const Queued_Batch& run) { return run_batch(run); });
            });
        if (!all_ran) {
            // A statement left half-way through a failed array is not run again.
            drop_array_statements();
        }
        // If the release fails, the work is rolled back and done again row by row, even though the
        // arrays ran.
        if (all_ran && run_direct("RELEASE SAVEPOINT kx_queued_rows")) {
            keep_spare_rows(tables);
            return 1;
        }
        // Rolling back leaves the savepoint itself in place, so it has to be released as well.
        if (!run_direct("ROLLBACK TO SAVEPOINT kx_queued_rows") ||
            !run_direct("RELEASE SAVEPOINT kx_queued_rows")) {
            // Nothing can take the arrays' rows back: running the rows again would double them.
            show("The queued rows could not be taken back.", "SQL Error", qx_ask::ok);
            return 0;
        }
    }
    // The rows one by one, as execute() runs them, up to the first that fails.
    replaying_ = true;
    int ran = 1;
    // Follows the order in which the rows were queued, across all tables. execute() has already
    // shown the message for the row that fails; those after it are not run.
    for (const Queued_Row& row : rows) {
        if (run_alone(tables, row) == 0) {
            ran = 0;
            break;
        }
    }
    replaying_ = false;
    // Must wait until the replay is over, because run_alone() reads the rows out of tables.
    keep_spare_rows(tables);
    return ran;
}

// Shows all diagnostic records of the statement, or of the connection when the statement is null.
// It must be the next ODBC call on that handle after the failure, since other calls replace the
// records. The result is 1 whatever was found.
int ODBC_Class::report_errors(SQLHSTMT statement) {
    const SQLSMALLINT type = statement != SQL_NULL_HSTMT ? SQL_HANDLE_STMT : SQL_HANDLE_DBC;
    const SQLHANDLE handle = statement != SQL_NULL_HSTMT ? statement : connection_;
    std::vector<std::string> lines;
    SQLRETURN last = SQL_NO_DATA;
    // Ends at the first code other than success: no record left, or the call itself failing.
    for (SQLSMALLINT record = 1;; ++record) {
        // An SQLSTATE has five characters, plus the terminating zero.
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[kMessageBuffer] = {};
        SQLSMALLINT length = 0;
        last =
            SQLGetDiagRec(type, handle, record, state, &native, message, kMessageBuffer, &length);
        if (!SQL_SUCCEEDED(last)) {
            break;
        }
        lines.push_back(
            odbc_error_report::format_line(from_database(reinterpret_cast<char*>(state)), native,
                                           from_database(reinterpret_cast<char*>(message))));
    }
    const std::vector<std::string> boxes = odbc_error_report::pack_lines(lines);
    // The lines may need several notices; those after the first say that they continue it.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        show(boxes[i], i == 0 ? "SQL Error" : "SQL Error continued",
             qx_ask::ok | qx_ask::icon_information);
    }
    return 1;
}
