/*
 * Opens, closes and runs one database connection through the ODBC driver manager. Open turns the
 * connection text into a path, checks the file, registers the driver and connects; from then on a
 * non-null dbc_ is what counts as open. Record sets and commands share two things through it: a
 * pool of prepared statements, which are taken out, used and given back, and change counts that
 * tell when rows already read are stale. A transaction is the connection's manual-commit mode,
 * ended by commit, rollback or Close, with Transaction as its scope guard.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/Db_Fault.h"
#include "platform/ado/Odbc_Call.h"
#include "platform/ado/Recordset.h"
#include "platform/common/Ascii_Case.h"
#include "platform/odbc/Odbc_Driver_Registry.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <fstream>

namespace ado {
namespace {

constexpr std::string_view driver_key = "Driver=";
constexpr std::string_view path_key = "DBQ=";
constexpr std::size_t connect_out_capacity = 2048;

// The braces belong to the name as the connection text writes it, so the comparison in
// database_path_of covers them.
const std::string access_driver = "{" + std::string(odbc_registry::access_driver_name) + "}";

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (ascii::lower(text[i]) != ascii::lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The desktop database driver name is registered once per process, before the driver
// manager's first call.
Status ensure_driver_registered() {
    switch (odbc_registry::ensure_private_drivers()) {
    case odbc_registry::Status::ok:
        return ok;
    case odbc_registry::Status::sqlite_driver_missing:
        return raise(err_database, "The SQLite ODBC driver is not installed.");
    case odbc_registry::Status::write_failed:
        break;
    }
    return raise(err_database, "The program's ODBC driver list cannot be written in " +
                                   odbc_registry::private_folder() + ".");
}

// Splits the connection text into the path, or raises why it is refused.
Status database_path_of(std::string_view text, std::string& path) {
    // Splits at the first ';'. With X as the expected driver name, "Driver={X};DBQ= /d/a.mdb "
    // gives the driver part "Driver={X}" and, once "DBQ=" and the blanks are dropped, the path
    // "/d/a.mdb".
    const std::size_t separator = text.find(';');
    const std::string_view driver_part = text.substr(0, separator);
    // The order of the tests matters: the first proves the part is long enough for substr, which
    // throws past the end. The size test refuses anything after the closing brace.
    if (!starts_with_ignoring_case(driver_part, driver_key) ||
        !starts_with_ignoring_case(driver_part.substr(driver_key.size()), access_driver) ||
        driver_part.size() != driver_key.size() + access_driver.size()) {
        return raise(err_bad_connection_text, "The connection text asks for a driver other than " +
                                                  access_driver + ": \"" +
                                                  std::string(driver_part) + "\".");
    }
    if (separator == std::string_view::npos ||
        !starts_with_ignoring_case(text.substr(separator + 1), path_key)) {
        return raise(err_bad_connection_text,
                     "The connection text names no database file (DBQ=): \"" + std::string(text) +
                         "\".");
    }
    const std::string_view given = trim_blanks(text.substr(separator + 1 + path_key.size()));
    if (given.empty()) {
        return raise(err_bad_connection_text, "The connection text names no database file.");
    }
    // Open writes the path into a connection text of its own, where ';' would end the value. A ';'
    // closing the given text is refused too: "DBQ=/d/a.mdb;" fails here.
    if (given.find_first_of(";{}") != std::string_view::npos) {
        return raise(err_bad_connection_text,
                     "The database path \"" + std::string(given) +
                         "\" holds ';', '{' or '}', which a connection text cannot carry; "
                         "rename the file or its folder.");
    }
    path.assign(given);
    return ok;
}

// An empty file is an empty database to the driver; any other file must begin with the
// database header, which the driver would only look at on the first statement.
bool holds_database(const std::string& path) {
    // The length is spelled out because the sixteenth byte is a zero, at which a view made from
    // the bare literal would stop. A file of 1 to 15 bytes gives a shorter view, which differs and
    // is refused.
    constexpr std::string_view header{"SQLite format 3\0", 16};
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return true; // unreadable: the driver's open says so, naming the file
    }
    std::array<char, header.size()> start{};
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    const auto got = static_cast<std::size_t>(file.gcount());
    return got == 0 || std::string_view(start.data(), got) == header;
}

} // namespace

Connection::Connection() = default;

Connection::~Connection() {
    (void)Close();
}

Status Connection::Open(std::string_view connection_text) {
    if (is_open()) {
        return raise(err_object_open);
    }
    std::string path;
    if (const Status status = database_path_of(connection_text, path); status != ok) {
        return status;
    }
    // A folder or a device at that path fails S_ISREG and is reported in the same words as a
    // missing file.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return raise(err_database, "Could not find file '" + path + "'.");
    }
    if (!holds_database(path)) {
        return raise(err_database, "Unrecognized database format '" + path + "'.");
    }
    if (const Status status = ensure_driver_registered(); status != ok) {
        return status;
    }
    SQLHENV env = odbc_call::environment();
    if (env == nullptr) {
        return raise(err_database, "The ODBC driver manager cannot be started.");
    }
    SQLHDBC dbc = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        return odbc_call::raise_diag(SQL_HANDLE_ENV, env, "The driver manager gave no connection.");
    }
    // NoCreat=1 keeps the driver from making a new file should this one vanish after the checks
    // above.
    const std::string text = "DRIVER={" + std::string(odbc_registry::access_driver_name) +
                             "};Database=" + path + ";NoCreat=1;Timeout=5000";
    std::array<SQLCHAR, connect_out_capacity> out{};
    SQLSMALLINT out_length = 0;
    const SQLRETURN rc = SQLDriverConnect(
        dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())), SQL_NTS,
        out.data(), static_cast<SQLSMALLINT>(out.size()), &out_length, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // The driver's own text names no file; the user is told which one and the likely why,
        // as the desktop engine words it.
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return raise(err_database, "Cannot open the file '" + path +
                                       "'.  It is already opened exclusively by another user, "
                                       "or you need permission to view its data.");
    }
    // The members change only here, after the last step that can fail, so a failed Open leaves the
    // connection closed with its earlier path. The raised opening_ makes give_back drop statements
    // marked under an earlier opening.
    dbc_ = dbc;
    path_ = path;
    in_transaction_ = false;
    ++opening_;
    return ok;
}

Status Connection::Close() {
    if (!is_open()) {
        return ok;
    }
    auto* dbc = static_cast<SQLHDBC>(dbc_);
    // ODBC refuses to disconnect while a transaction is open, so the rollback comes first.
    if (in_transaction_) {
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        in_transaction_ = false;
    }
    // Kept statements go before the connection that made them.
    kept_.clear();
    keep_prepared_ = false;
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    dbc_ = nullptr;
    touch_all();
    return ok;
}

Status Connection::Execute(std::string_view sql, long* records_affected) {
    odbc_call::Statement statement;
    // No open check is needed before this: a null handle makes allocate raise err_object_closed.
    if (const Status status = statement.allocate(static_cast<SQLHDBC>(dbc_)); status != ok) {
        return status;
    }
    const std::string text(sql);
    if (db_fault::hit()) {
        return raise(err_database, "The statement failed (injected).");
    }
    note_schema_change(text);
    const SQLRETURN rc = SQLExecDirect(
        statement.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())), SQL_NTS);
    // The text is not searched for the table it writes, so every table counts as changed, even
    // when the statement failed.
    touch_all();
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        return odbc_call::raise_diag(SQL_HANDLE_STMT, statement.get(), "The statement failed.");
    }
    if (records_affected != nullptr) {
        SQLLEN count = 0;
        SQLRowCount(statement.get(), &count);
        *records_affected = static_cast<long>(count);
    }
    return ok;
}

Status Connection::BeginTrans() {
    if (!is_open()) {
        return raise(err_object_closed);
    }
    if (in_transaction_) {
        return raise(err_database, "A transaction is already open on this connection.");
    }
    auto* dbc = static_cast<SQLHDBC>(dbc_);
    // ODBC has no call to begin a transaction: with autocommit off, the next statement opens one,
    // and it lasts until SQLEndTran.
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
        return odbc_call::raise_diag(SQL_HANDLE_DBC, dbc, "The transaction could not begin.");
    }
    in_transaction_ = true;
    return ok;
}

namespace {

Status end_transaction(SQLHDBC dbc, SQLSMALLINT how) {
    // Both calls are made before either result is looked at, so a failed end does not skip the
    // return to autocommit.
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc, how);
    const SQLRETURN back = SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                                             reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (!SQL_SUCCEEDED(rc)) {
        return odbc_call::raise_diag(SQL_HANDLE_DBC, dbc, "The transaction could not end.");
    }
    if (!SQL_SUCCEEDED(back)) {
        return odbc_call::raise_diag(SQL_HANDLE_DBC, dbc, "The transaction could not end.");
    }
    return ok;
}

} // namespace

Status Connection::CommitTrans() {
    if (!is_open()) {
        return raise(err_object_closed);
    }
    if (!in_transaction_) {
        return raise(err_database, "No transaction is open on this connection.");
    }
    in_transaction_ = false;
    return end_transaction(static_cast<SQLHDBC>(dbc_), SQL_COMMIT);
}

Status Connection::RollbackTrans() {
    if (!is_open()) {
        return raise(err_object_closed);
    }
    if (!in_transaction_) {
        return raise(err_database, "No transaction is open on this connection.");
    }
    in_transaction_ = false;
    // Rows read inside the transaction may show changes that are being undone, so every table
    // counts as changed.
    touch_all();
    return end_transaction(static_cast<SQLHDBC>(dbc_), SQL_ROLLBACK);
}

Status Connection::OpenSchema(Schema_Enum schema, Recordset& out) {
    if (!is_open()) {
        return raise(err_object_closed);
    }
    if (schema != adSchemaTables) {
        return raise(err_database, "Only the table list is offered as a schema.");
    }
    return out.open_table_list(*this);
}

void Connection::keep_prepared(bool on) {
    // Asking on a closed connection leaves keeping off, and Open does not turn it on, so the
    // request has to come after Open.
    keep_prepared_ = on && is_open();
    if (!keep_prepared_) {
        kept_.clear();
    }
}

// The statement leaves the pool, so two users do not share one handle. A second request for the
// same text meanwhile gets null and prepares its own; the multimap can hold both afterwards.
std::unique_ptr<odbc_call::Statement> Connection::take_prepared(const std::string& text) {
    const auto found = kept_.find(text);
    if (found == kept_.end()) {
        return nullptr;
    }
    std::unique_ptr<odbc_call::Statement> statement = std::move(found->second);
    kept_.erase(found);
    return statement;
}

void Connection::give_back(std::unique_ptr<odbc_call::Statement> statement) {
    // Each of these cases drops the statement as the pointer goes out of scope: a handle that was
    // not allocated, a text not marked, keeping switched off meanwhile, or a mark from an earlier
    // opening.
    if (!statement || statement->get() == nullptr || statement->kept_text().empty() ||
        !keep_prepared_ || statement->kept_opening() != opening_) {
        return;
    }
    // Texts that carry their values would make every statement a new shape: past this many
    // the oldest shapes are dropped rather than letting the pool grow with the run.
    constexpr std::size_t most_kept = 256;
    // At 256 entries the pool is emptied whole, and the returning statement becomes its first new
    // entry.
    if (kept_.size() >= most_kept) {
        kept_.clear();
    }
    // Neither an open cursor nor a binding into the last user's buffers stays with it.
    SQLFreeStmt(statement->get(), SQL_CLOSE);
    SQLFreeStmt(statement->get(), SQL_RESET_PARAMS);
    // A copy, since the statement keeps its own mark: taken out again, it can be given back
    // without another mark_kept.
    std::string text = statement->kept_text();
    kept_.emplace(std::move(text), std::move(statement));
}

void Connection::mark_kept(odbc_call::Statement& statement, std::string text) const {
    if (keep_prepared_) {
        statement.mark_kept(std::move(text), opening_);
    }
}

void Connection::note_schema_change(std::string_view sql) {
    if (kept_.empty()) {
        return;
    }
    while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.front())) != 0) {
        sql.remove_prefix(1);
    }
    for (const std::string_view word : {"CREATE", "DROP", "ALTER"}) {
        if (starts_with_ignoring_case(sql, word)) {
            kept_.clear();
            return;
        }
    }
}

std::uint64_t Connection::generation(const std::string& table) const {
    const auto found = table_generation_.find(table);
    // A sum is enough because both counts only grow: with 3 for all and 2 for the table, either
    // kind of touch turns 5 into 6. A table not touched yet adds 0.
    return all_generation_ + (found == table_generation_.end() ? 0 : found->second);
}

void Connection::touch(const std::string& table) {
    ++table_generation_[table];
}

void Connection::touch_all() {
    ++all_generation_;
}

// Holds a reference, so the connection must outlive this object. open_ is set only when this
// object began the transaction: if one was already open, BeginTrans fails and the destructor
// leaves that one alone.
Transaction::Transaction(Connection& connection) : connection_(connection) {
    status_ = connection_.BeginTrans();
    open_ = status_ == ok;
}

Transaction::~Transaction() {
    if (open_) {
        (void)connection_.RollbackTrans();
    }
}

Status Transaction::commit() {
    if (!open_) {
        // After a failed begin this answers the begin's number without raising it again; after an
        // earlier commit it raises that nothing is open.
        return status_ != ok ? status_ : raise(err_database, "The transaction is not open.");
    }
    // Cleared first, so the destructor does not try a rollback, whatever the commit answers.
    open_ = false;
    return connection_.CommitTrans();
}

} // namespace ado
