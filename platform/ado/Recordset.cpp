/*
 * Holds a query's rows in memory and lets a caller walk, read and change them over ODBC. Opening
 * prepares the query, with a hidden rowid column in front where it reads one table, and reads the
 * rows at once or, for dynamic and keyset cursors, when they are first needed. Setting a field
 * fills an edit buffer that Update writes as an INSERT or an UPDATE by rowid; the row is then
 * marked stale and read back when next used. Generation counts on the connection tell a dynamic
 * set when to read again, and prepared statements go back to the connection when the set is reset
 * or destroyed.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/Ado_Text.h"
#include "platform/ado/Db_Fault.h"
#include "platform/ado/Odbc_Call.h"
#include "platform/ado/Query_Shape.h"
#include "platform/common/Ascii_Case.h"

#include <algorithm>
#include <cctype>

namespace ado {
namespace {

using query_shape::quoted_name;
using query_shape::shape_of;

// Name of the hidden first column through which rows are found again.
constexpr std::string_view row_key_column = "kx_row_key";

char lower(char ch) {
    return ascii::lower(ch);
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// A statement prepared from `sql`: one the connection kept from an earlier use of the same
// text, or a new one.
Status prepare(std::unique_ptr<odbc_call::Statement>& statement, Connection& connection,
               const std::string& sql) {
    // The lookup uses the text as given, before its conversion to UTF-8, and mark_kept() below
    // gets that same text.
    statement = connection.take_prepared(sql);
    if (statement) {
        return ok;
    }
    statement = std::make_unique<odbc_call::Statement>();
    if (const Status status = statement->allocate(static_cast<SQLHDBC>(connection.handle()));
        status != ok) {
        return status;
    }
    const std::string text = ado_text::utf8_from_cp1252(sql);
    if (!SQL_SUCCEEDED(SQLPrepare(statement->get(),
                                  reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                  SQL_NTS))) {
        return odbc_call::raise_diag(SQL_HANDLE_STMT, statement->get(),
                                     "The query could not be prepared.");
    }
    // Marked only once it is prepared: a statement that failed has an empty kept text and so stays
    // out of the pool.
    connection.mark_kept(*statement, sql);
    return ok;
}

// Runs a prepared statement whose parameters are already bound. SQL_CLOSE comes first because ODBC
// refuses to execute while a cursor of an earlier run is open; it leaves the bound parameters in
// place.
Status execute(SQLHSTMT statement) {
    SQLFreeStmt(statement, SQL_CLOSE);
    if (db_fault::hit()) {
        return raise(err_database, "The statement failed (injected).");
    }
    const SQLRETURN rc = SQLExecute(statement);
    // ODBC answers SQL_NO_DATA for an UPDATE or DELETE that matched no row, and that counts as
    // success here.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        return odbc_call::raise_diag(SQL_HANDLE_STMT, statement, "The statement failed.");
    }
    return ok;
}

} // namespace

Recordset::Recordset() = default;

Recordset::~Recordset() {
    give_back_statements();
}

// Needs connection_ to be set still. Without one, as for a table list, the statements stay with
// the set and their own destructor frees them.
void Recordset::give_back_statements() {
    if (!connection_) {
        return;
    }
    connection_->give_back(std::move(select_));
    for (auto& [key, statement] : writes_) {
        connection_->give_back(std::move(statement));
    }
}

// Brings the set back to its closed state. connection_, source_ and parameters_ are left alone, so
// a caller that lets go of the connection has to do it after this call, which still gives the
// statements back to it.
void Recordset::reset() {
    give_back_statements();
    open_ = false;
    table_.clear();
    table_key_.clear();
    select_list_.clear();
    has_rowid_ = false;
    columns_.clear();
    rows_.clear();
    fetched_ = false;
    deferred_failure_ = ok;
    deferred_text_.clear();
    position_ = 0;
    current_deleted_ = false;
    edit_ = Edit::none;
    edit_values_.clear();
    changed_.clear();
    select_.reset();
    writes_.clear();
}

Status Recordset::Open(std::string_view source, const Connection_Ref& connection,
                       CursorTypeEnum cursor, LockTypeEnum lock) {
    return Open(source, {}, connection, cursor, lock);
}

Status Recordset::Open(std::string_view source, std::vector<Variant> parameters,
                       const Connection_Ref& connection, CursorTypeEnum cursor, LockTypeEnum lock) {
    // The checks come before reset(), so a refused call leaves a set that is open as it was.
    if (open_) {
        return raise(err_object_open);
    }
    if (!connection) {
        return raise(err_object_not_set);
    }
    if (!connection->is_open()) {
        return raise(err_object_closed);
    }
    // Still works on the earlier connection_, so it runs before that is replaced.
    reset();
    connection_ = connection;
    source_.assign(source);
    parameters_ = std::move(parameters);
    cursor_ = cursor;
    lock_ = lock;
    if (const Status status = prepare_select(); status != ok) {
        reset();
        return status;
    }
    open_ = true;
    // These two cursors read their rows at the first call that needs them, so a query that fails
    // to run shows it there and not here. The others read now, and Open() answers the failure
    // itself.
    if (cursor_ == adOpenDynamic || cursor_ == adOpenKeyset) {
        return ok;
    }
    if (const Status status = fetch_all(); status != ok) {
        reset();
        return status;
    }
    return ok;
}

// Prepares select_ and fills columns_. Blanks aside, "SELECT Name FROM Items" becomes "SELECT
// rowid AS kx_row_key, Name FROM Items ORDER BY rowid". table_ and has_rowid_ are set only when
// that form could be prepared, and has_rowid_ later decides whether the set can be changed.
Status Recordset::prepare_select() {
    const query_shape::Query_Shape shape = shape_of(source_);
    if (shape.single_table) {
        std::string sql = "SELECT rowid AS " + std::string(row_key_column) + ", " +
                          shape.select_list + " FROM " + shape.table + shape.tail;
        // Rows in id order let ensure_rows() find the successor of a row that has gone.
        if (!shape.ordered) {
            sql += " ORDER BY rowid";
        }
        // A view or a table without row ids refuses this form; the query then runs as given
        // and its rows cannot be changed.
        if (prepare(select_, *connection_, sql) == ok) {
            table_ = shape.table;
            table_key_ = shape.table_key;
            select_list_ = shape.select_list;
            has_rowid_ = true;
        }
    }
    if (!has_rowid_) {
        if (const Status status = prepare(select_, *connection_, source_); status != ok) {
            return status;
        }
    }
    // A kept statement may bring its columns along from an earlier use and is then not described
    // again.
    if (select_->columns() == nullptr) {
        std::vector<odbc_call::Column_Info> described;
        if (const Status status = odbc_call::describe(select_->get(), described); status != ok) {
            return status;
        }
        select_->keep_columns(std::move(described));
    }
    const std::vector<odbc_call::Column_Info>& described = *select_->columns();
    const std::size_t skipped = has_rowid_ ? 1 : 0;
    // The key column is left out of columns_, so index 0 is the query's own first column. std::min
    // keeps the unsigned difference from wrapping when no column was described.
    columns_.reserve(described.size() - std::min(skipped, described.size()));
    for (std::size_t i = skipped; i < described.size(); ++i) {
        columns_.push_back({described[i].name, described[i].sql_type});
    }
    return ok;
}

Status Recordset::fetch_all() {
    rows_.clear();
    fetched_ = false;
    // Taken before the query runs: a change noted while the rows are being read then still counts
    // as new, and a dynamic set reads again.
    seen_generation_ = connection_->generation(table_key_);
    SQLHSTMT statement = select_->get();
    // Has to live until the statement has run, since the driver reads the values from where they
    // stand in this object.
    odbc_call::Parameters bound;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (const Status status = bound.bind(statement, static_cast<int>(i) + 1, parameters_[i]);
            status != ok) {
            return status;
        }
    }
    if (const Status status = execute(statement); status != ok) {
        return status;
    }
    // ODBC numbers columns from 1; with the hidden key in column 1 the query's own columns start
    // at 2.
    const int first = has_rowid_ ? 2 : 1;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement);
        if (rc == SQL_NO_DATA) {
            break;
        }
        if (!SQL_SUCCEEDED(rc)) {
            // The diagnostic is read before SQLFreeStmt, because the next ODBC call on the handle
            // clears it. The rows read so far are dropped, so no partial result is left behind.
            const Status status =
                odbc_call::raise_diag(SQL_HANDLE_STMT, statement, "A row could not be read.");
            SQLFreeStmt(statement, SQL_CLOSE);
            rows_.clear();
            return status;
        }
        Row& row = rows_.emplace_back();
        if (has_rowid_) {
            Variant key;
            if (const Status status = odbc_call::read_value(statement, 1, SQL_BIGINT, key);
                status != ok) {
                SQLFreeStmt(statement, SQL_CLOSE);
                rows_.clear();
                return status;
            }
            double number = 0;
            (void)key.to_double(number);
            row.rowid = static_cast<std::int64_t>(number);
        }
        row.values.resize(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (const Status status = odbc_call::read_value(statement, first + static_cast<int>(i),
                                                            columns_[i].sql_type, row.values[i]);
                status != ok) {
                SQLFreeStmt(statement, SQL_CLOSE);
                rows_.clear();
                return status;
            }
        }
    }
    SQLFreeStmt(statement, SQL_CLOSE);
    fetched_ = true;
    return ok;
}

// Makes the rows ready to use and keeps the position on the same row across a re-read. Only a
// dynamic set compares generations; a keyset that has been read is not read again from here.
Status Recordset::ensure_rows() {
    if (!open_) {
        return raise(err_object_closed);
    }
    const bool changed =
        cursor_ == adOpenDynamic && seen_generation_ != connection_->generation(table_key_);
    if (fetched_ && !changed) {
        return ok;
    }
    // Noted before fetch_all() empties rows_. A position before the first row or past the last has
    // no id to keep and, in a set with row ids, stays as the number it is.
    const bool had_row = position_ >= 0 && position_ < static_cast<long>(rows_.size());
    const std::int64_t kept_rowid = had_row ? rows_[static_cast<std::size_t>(position_)].rowid : 0;
    // Rows added before the first reading are in rows_ already. This is then no first read, and
    // the position follows the added row by its id.
    const bool first_read = !fetched_ && rows_.empty();
    if (const Status status = fetch_all(); status != ok) {
        position_ = 0;
        // Only the first failure is kept. A later reading that works does not clear it; reset()
        // does.
        if (deferred_failure_ == ok) {
            deferred_failure_ = status;
            deferred_text_ = err().description;
        }
        return status;
    }
    if (first_read || !has_rowid_) {
        // Without ids only the number can be kept, cut to the new size: position 5 in a set that
        // now has 3 rows becomes 3, the end.
        position_ = first_read ? 0 : std::min<long>(position_, static_cast<long>(rows_.size()));
        return ok;
    }
    if (had_row) {
        // A query with its own ORDER BY gives its rows in another order than their ids: the kept
        // row is looked for by its id first.
        const auto kept = std::find_if(rows_.begin(), rows_.end(),
                                       [&](const Row& row) { return row.rowid == kept_rowid; });
        if (kept != rows_.end()) {
            position_ = static_cast<long>(kept - rows_.begin());
            return ok;
        }
        // The kept row is gone. With 7 lost from 5, 6, 7, 9 the search stops at 9, position 2, and
        // current_deleted_ makes the next MoveNext() stay there instead of skipping 9.
        const auto at = std::find_if(rows_.begin(), rows_.end(),
                                     [&](const Row& row) { return row.rowid >= kept_rowid; });
        position_ = static_cast<long>(at - rows_.begin());
        if (at != rows_.end() && at->rowid != kept_rowid) {
            current_deleted_ = true;
        }
    }
    return ok;
}

Status Recordset::Close() {
    if (!open_) {
        return raise(err_object_closed);
    }
    // Both are copied out before reset() clears them. reset() in turn needs connection_, which is
    // therefore let go after it.
    const Status failure = deferred_failure_;
    const std::string text = deferred_text_;
    reset();
    connection_.reset();
    // A deferred reading that failed where no status could answer it (Eof, BOF, RecordCount)
    // is answered here, so that a set read in vain never passes for an empty one.
    return failure == ok ? ok : raise(failure, text);
}

// Answers -1 where no count is given, for a closed set or a forward-only cursor, and 0 when the
// rows could not be read.
long Recordset::RecordCount() {
    if (!open_) {
        return -1;
    }
    if (cursor_ == adOpenForwardOnly) {
        return -1;
    }
    if (ensure_rows() != ok) {
        return 0;
    }
    return static_cast<long>(rows_.size());
}

// A closed set or a failed reading answers true, so that a loop running to the end of the set
// stops.
bool Recordset::Eof() {
    if (!open_ || ensure_rows() != ok) {
        return true;
    }
    return rows_.empty() || position_ >= static_cast<long>(rows_.size());
}

bool Recordset::Bof() {
    if (!open_ || ensure_rows() != ok) {
        return true;
    }
    return rows_.empty() || position_ < 0;
}

// As in the other moves, the rows are brought up to date first and a pending edit is then dropped,
// not written. If the reading fails, the edit stays.
Status Recordset::MoveFirst() {
    if (const Status status = ensure_rows(); status != ok) {
        return status;
    }
    CancelUpdate();
    current_deleted_ = false;
    if (rows_.empty()) {
        return raise(err_no_current_record);
    }
    position_ = 0;
    return ok;
}

Status Recordset::MoveLast() {
    if (const Status status = ensure_rows(); status != ok) {
        return status;
    }
    CancelUpdate();
    current_deleted_ = false;
    if (rows_.empty()) {
        return raise(err_no_current_record);
    }
    position_ = static_cast<long>(rows_.size()) - 1;
    return ok;
}

Status Recordset::MoveNext() {
    if (const Status status = ensure_rows(); status != ok) {
        return status;
    }
    CancelUpdate();
    if (current_deleted_) {
        // The deleted row's place is already taken by the row after it (or by the end).
        current_deleted_ = false;
        return ok;
    }
    // One step past the last row is allowed: with 3 rows position 2 goes to 3, where Eof() is
    // true, and the next call fails.
    if (position_ >= static_cast<long>(rows_.size())) {
        return raise(err_no_current_record);
    }
    ++position_;
    return ok;
}

Status Recordset::MovePrevious() {
    if (const Status status = ensure_rows(); status != ok) {
        return status;
    }
    CancelUpdate();
    // After a deletion position_ is at the row that followed, so one step back reaches the row
    // before the deleted one: with 6 deleted from 5, 6, 7 it goes from 1 to 0, row 5. Position -1,
    // before the first row, is the furthest it goes.
    current_deleted_ = false;
    if (position_ < 0) {
        return raise(err_no_current_record);
    }
    --position_;
    return ok;
}

// Runs the prepared select_ again with the parameters given to Open(), whatever the cursor type
// and generation, and returns to the first row.
Status Recordset::Requery() {
    if (!open_) {
        return raise(err_object_closed);
    }
    CancelUpdate();
    current_deleted_ = false;
    if (const Status status = fetch_all(); status != ok) {
        return status;
    }
    position_ = 0;
    return ok;
}

const std::string& Recordset::field_name(int index) const {
    // Static, so that the reference answered for a bad index stays valid after the call.
    static const std::string none;
    if (index < 0 || index >= field_count()) {
        return none;
    }
    return columns_[static_cast<std::size_t>(index)].name;
}

// Looks the name up without regard to case. Of two columns with the same name the first is found,
// and `index` is left alone when there is none.
Status Recordset::column_index(std::string_view name, int& index) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (same_ignoring_case(columns_[i].name, name)) {
            index = static_cast<int>(i);
            return ok;
        }
    }
    return raise(err_item_not_found,
                 std::string(description_of(err_item_not_found)) + " (" + std::string(name) + ")");
}

// Answers the row at position_, reading the set first if it holds nothing yet. Generations are not
// compared here, so rows do not shift between two field reads; a dynamic set catches up in the
// moves, Eof(), Bof() and RecordCount(). The pointer holds until rows_ changes.
Status Recordset::current_row(Row*& row) {
    if (!open_) {
        return raise(err_object_closed);
    }
    if (!fetched_ && rows_.empty()) {
        if (const Status status = ensure_rows(); status != ok) {
            return status;
        }
    }
    if (current_deleted_ || position_ < 0 || position_ >= static_cast<long>(rows_.size())) {
        return raise(err_no_current_record);
    }
    row = &rows_[static_cast<std::size_t>(position_)];
    if (row->stale) {
        return reload_row(*row);
    }
    return ok;
}

// Reads one row again by its id, so that it shows what the database stored, defaults included. The
// query's own select list keeps the columns in the order of columns_, one place further on because
// rowid comes first.
Status Recordset::reload_row(Row& row) {
    auto& statement = writes_["reload"];
    if (!statement) {
        const std::string sql =
            "SELECT rowid, " + select_list_ + " FROM " + table_ + " WHERE rowid = ?";
        if (const Status status = prepare(statement, *connection_, sql); status != ok) {
            // Dropped, or the next call would take the entry for a statement that is ready to run.
            statement.reset();
            return status;
        }
    }
    odbc_call::Parameters parameters;
    if (const Status status = parameters.bind(statement->get(), 1, static_cast<double>(row.rowid));
        status != ok) {
        return status;
    }
    if (const Status status = execute(statement->get()); status != ok) {
        return status;
    }
    const SQLRETURN rc = SQLFetch(statement->get());
    // No row has this id any more, for instance after a deletion made elsewhere.
    if (rc == SQL_NO_DATA) {
        SQLFreeStmt(statement->get(), SQL_CLOSE);
        return raise(err_no_current_record);
    }
    if (!SQL_SUCCEEDED(rc)) {
        return odbc_call::raise_diag(SQL_HANDLE_STMT, statement->get(), "A row could not be read.");
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (const Status status = odbc_call::read_value(statement->get(), static_cast<int>(i) + 2,
                                                        columns_[i].sql_type, row.values[i]);
            status != ok) {
            SQLFreeStmt(statement->get(), SQL_CLOSE);
            return status;
        }
    }
    SQLFreeStmt(statement->get(), SQL_CLOSE);
    // Cleared only after all columns were read, so a reload that failed is tried again at the next
    // use.
    row.stale = false;
    return ok;
}

Status Recordset::get(std::string_view name, Variant& out) {
    if (!open_) {
        return raise(err_object_closed);
    }
    int index = 0;
    if (const Status status = column_index(name, index); status != ok) {
        return status;
    }
    return get(index, out);
}

Status Recordset::get(int index, Variant& out) {
    if (!open_) {
        return raise(err_object_closed);
    }
    if (index < 0 || index >= field_count()) {
        return raise(err_item_not_found);
    }
    const auto column = static_cast<std::size_t>(index);
    // A value set in the pending edit wins over the row. In a new row a column not set yet reads
    // as Null, since no row stands behind it.
    if (edit_ != Edit::none && changed_[column]) {
        out = edit_values_[column];
        return ok;
    }
    if (edit_ == Edit::adding) {
        out = Variant::null();
        return ok;
    }
    Row* row = nullptr;
    if (const Status status = current_row(row); status != ok) {
        return status;
    }
    out = row->values[column];
    if (out.is_null()) {
        // Says where the Null stood, for the failure of a conversion that refuses it.
        std::string place;
        if (!table_.empty()) {
            // The table as the query spells it, without the brackets that may quote it.
            std::string_view table = table_;
            // [Order Items] is shown as Order Items, and the whole place reads, for instance,
            // "table Order Items, row 7, column Name".
            if (table.size() > 2 && table.front() == '[' && table.back() == ']') {
                table = table.substr(1, table.size() - 2);
            }
            place = "table " + std::string(table) + ", ";
        }
        if (has_rowid_) {
            place += "row " + std::to_string(row->rowid) + ", ";
        }
        out = Variant::null_at(place + "column " + columns_[column].name);
    }
    return ok;
}

// Writing finds its row by the hidden id, so a set that runs without one is refused just like a
// read-only one.
Status Recordset::check_updatable() const {
    if (!open_) {
        return raise(err_object_closed);
    }
    if (lock_ == adLockReadOnly || !has_rowid_) {
        return raise(err_not_updatable);
    }
    return ok;
}

// Opens the edit buffer at the first set() and leaves an open one alone, which is also how set()
// fills a new row. As the current row is checked here, set() fails before anything is buffered
// when there is none.
Status Recordset::begin_edit() {
    if (edit_ != Edit::none) {
        return ok;
    }
    if (const Status status = check_updatable(); status != ok) {
        return status;
    }
    Row* row = nullptr;
    if (const Status status = current_row(row); status != ok) {
        return status;
    }
    edit_ = Edit::editing;
    // Both have one entry for each column. changed_ alone says whether a value counts, so a column
    // set to Null differs from one not set.
    edit_values_.assign(columns_.size(), Variant());
    changed_.assign(columns_.size(), false);
    return ok;
}

Status Recordset::set(std::string_view name, const Variant& value) {
    if (!open_) {
        return raise(err_object_closed);
    }
    int index = 0;
    if (const Status status = column_index(name, index); status != ok) {
        return status;
    }
    return set(index, value);
}

Status Recordset::set(int index, const Variant& value) {
    if (index < 0 || index >= field_count()) {
        return raise(err_item_not_found);
    }
    if (const Status status = begin_edit(); status != ok) {
        return status;
    }
    edit_values_[static_cast<std::size_t>(index)] = value;
    changed_[static_cast<std::size_t>(index)] = true;
    return ok;
}

// Starts a new row in the edit buffer; the row itself is not inserted before Update(). A pending
// edit is written first, and if that fails it stays pending and no new row is begun.
Status Recordset::AddNew() {
    if (const Status status = check_updatable(); status != ok) {
        return status;
    }
    if (edit_ != Edit::none) {
        if (const Status status = Update(); status != ok) {
            return status;
        }
    }
    edit_ = Edit::adding;
    edit_values_.assign(columns_.size(), Variant());
    changed_.assign(columns_.size(), false);
    return ok;
}

Status Recordset::AddNew(std::span<const std::string> names, std::span<const Variant> values) {
    if (names.size() != values.size()) {
        return raise(err_database, "AddNew was given a different number of names and values.");
    }
    if (const Status status = AddNew(); status != ok) {
        return status;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A name that is not found drops the whole new row before any of it is written.
        if (const Status status = set(names[i], values[i]); status != ok) {
            CancelUpdate();
            return status;
        }
    }
    return Update();
}

void Recordset::CancelUpdate() {
    edit_ = Edit::none;
    edit_values_.clear();
    changed_.clear();
}

void Recordset::note_own_change() {
    // Compared before touch(), as afterwards the set's own change could not be told from
    // another's. If the set was behind already, seen_generation_ stays old and a dynamic set reads
    // again.
    const bool current = seen_generation_ == connection_->generation(table_key_);
    connection_->touch(table_key_);
    // Our own change is already in our rows; only a change made elsewhere in between makes
    // the set read again.
    if (current) {
        seen_generation_ = connection_->generation(table_key_);
    }
}

// SQLite keeps the last inserted id per connection, so this has to ask on the connection that ran
// the insert, and before anything else is inserted there.
Status Recordset::last_rowid(std::int64_t& rowid) {
    auto& statement = writes_["rowid"];
    if (!statement) {
        if (const Status status = prepare(statement, *connection_, "SELECT last_insert_rowid()");
            status != ok) {
            statement.reset();
            return status;
        }
    }
    if (const Status status = execute(statement->get()); status != ok) {
        return status;
    }
    Variant value;
    Status status = ok;
    if (!SQL_SUCCEEDED(SQLFetch(statement->get()))) {
        status = odbc_call::raise_diag(SQL_HANDLE_STMT, statement->get(), "The new row is lost.");
    } else {
        status = odbc_call::read_value(statement->get(), 1, SQL_BIGINT, value);
    }
    SQLFreeStmt(statement->get(), SQL_CLOSE);
    double number = 0;
    if (status == ok) {
        status = value.to_double(number);
    }
    rowid = static_cast<std::int64_t>(number);
    return status;
}

// Writes only the columns that were set, which leaves the others to their defaults. With columns 0
// and 2 set, named Id and Name, the key is "insert:0,2," and the text INSERT INTO Items ("Id",
// "Name") VALUES (?, ?).
Status Recordset::insert_row() {
    std::string key = "insert:";
    std::string names;
    std::string marks;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!changed_[i]) {
            continue;
        }
        // The key names the columns, so a statement is used again only for the same set of them.
        // The comma keeps columns 1 and 2 apart from column 12.
        key += std::to_string(i) + ',';
        names += (names.empty() ? "" : ", ") + quoted_name(columns_[i].name);
        marks += marks.empty() ? "?" : ", ?";
    }
    auto& statement = writes_[key];
    if (!statement) {
        // An empty column list is no valid SQL, so a row with nothing set takes the DEFAULT VALUES
        // form.
        const std::string sql =
            names.empty() ? "INSERT INTO " + table_ + " DEFAULT VALUES"
                          : "INSERT INTO " + table_ + " (" + names + ") VALUES (" + marks + ")";
        if (const Status status = prepare(statement, *connection_, sql); status != ok) {
            statement.reset();
            return status;
        }
    }
    odbc_call::Parameters parameters;
    int number = 0;
    // Goes through the columns in the same order as the loop above, so each mark gets the value of
    // its own column.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (changed_[i]) {
            if (const Status status = parameters.bind(statement->get(), ++number, edit_values_[i]);
                status != ok) {
                return status;
            }
        }
    }
    const Status run = execute(statement->get());
    SQLFreeStmt(statement->get(), SQL_CLOSE);
    if (run != ok) {
        return run;
    }
    Row row;
    if (const Status status = last_rowid(row.rowid); status != ok) {
        return status;
    }
    row.values = std::move(edit_values_);
    // The values are those sent, without what the database filled in; current_row() reads the row
    // back because of this mark.
    row.stale = true;
    // A set not read yet holds its new rows alone until it is read.
    rows_.push_back(std::move(row));
    // The new row stands at the end and is current, even where the query's order or WHERE would
    // not put it there, until the rows are read again.
    position_ = static_cast<long>(rows_.size()) - 1;
    current_deleted_ = false;
    note_own_change();
    return ok;
}

// Writes the changed columns of the current row, with one kept statement for each set of columns,
// as in insert_row().
Status Recordset::update_row() {
    Row* row = nullptr;
    if (const Status status = current_row(row); status != ok) {
        return status;
    }
    std::string key = "update:";
    std::string assignments;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (changed_[i]) {
            key += std::to_string(i) + ',';
            assignments +=
                (assignments.empty() ? "" : ", ") + quoted_name(columns_[i].name) + " = ?";
        }
    }
    if (assignments.empty()) {
        return ok;
    }
    auto& statement = writes_[key];
    if (!statement) {
        const std::string sql = "UPDATE " + table_ + " SET " + assignments + " WHERE rowid = ?";
        if (const Status status = prepare(statement, *connection_, sql); status != ok) {
            statement.reset();
            return status;
        }
    }
    odbc_call::Parameters parameters;
    int number = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (changed_[i]) {
            if (const Status status = parameters.bind(statement->get(), ++number, edit_values_[i]);
                status != ok) {
                return status;
            }
        }
    }
    // The id belongs to the mark in the WHERE clause, the last one, so it is bound after the
    // assignments: with two changed columns it is parameter 3.
    if (const Status status =
            parameters.bind(statement->get(), ++number, static_cast<double>(row->rowid));
        status != ok) {
        return status;
    }
    const Status run = execute(statement->get());
    SQLFreeStmt(statement->get(), SQL_CLOSE);
    if (run != ok) {
        return run;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (changed_[i]) {
            row->values[i] = edit_values_[i];
        }
    }
    row->stale = true;
    note_own_change();
    return ok;
}

// Writes the pending edit and does nothing when there is none. The edit is dropped only on
// success; after a refused statement it stays pending, and get() still shows its values.
Status Recordset::Update() {
    if (const Status status = check_updatable(); status != ok) {
        return status;
    }
    if (edit_ == Edit::none) {
        return ok;
    }
    const Status status = edit_ == Edit::adding ? insert_row() : update_row();
    if (status == ok) {
        CancelUpdate();
    }
    return status;
}

Status Recordset::Delete() {
    if (const Status status = check_updatable(); status != ok) {
        return status;
    }
    CancelUpdate();
    Row* row = nullptr;
    // Does not go through current_row(), which would first reload a stale row; deleting needs only
    // its id.
    if (!fetched_ && rows_.empty()) {
        if (const Status status = ensure_rows(); status != ok) {
            return status;
        }
    }
    if (current_deleted_ || position_ < 0 || position_ >= static_cast<long>(rows_.size())) {
        return raise(err_no_current_record);
    }
    row = &rows_[static_cast<std::size_t>(position_)];
    auto& statement = writes_["delete"];
    if (!statement) {
        if (const Status status =
                prepare(statement, *connection_, "DELETE FROM " + table_ + " WHERE rowid = ?");
            status != ok) {
            statement.reset();
            return status;
        }
    }
    odbc_call::Parameters parameters;
    if (const Status status = parameters.bind(statement->get(), 1, static_cast<double>(row->rowid));
        status != ok) {
        return status;
    }
    const Status run = execute(statement->get());
    SQLFreeStmt(statement->get(), SQL_CLOSE);
    if (run != ok) {
        return run;
    }
    // The row after the deleted one moves into its place. current_deleted_ keeps it from being
    // taken for the current row until a move is made.
    rows_.erase(rows_.begin() + position_);
    current_deleted_ = true;
    note_own_change();
    return ok;
}

// Fills the set from the driver's catalogue instead of a query. connection_ is not set here, so
// the rows are all read before the set counts as open.
Status Recordset::open_table_list(Connection& connection) {
    if (open_) {
        return raise(err_object_open);
    }
    reset();
    select_ = std::make_unique<odbc_call::Statement>();
    if (const Status status = select_->allocate(static_cast<SQLHDBC>(connection.handle()));
        status != ok) {
        return status;
    }
    // In an ODBC pattern % matches any table name. SQLTables takes a pointer to non-const
    // characters, hence the local string.
    std::string every = "%";
    if (!SQL_SUCCEEDED(SQLTables(select_->get(), nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(every.data()), SQL_NTS, nullptr, 0))) {
        return odbc_call::raise_diag(SQL_HANDLE_STMT, select_->get(),
                                     "The table list could not be read.");
    }
    std::vector<odbc_call::Column_Info> described;
    if (const Status status = odbc_call::describe(select_->get(), described); status != ok) {
        return status;
    }
    for (const auto& column : described) {
        // The columns are listed and read as text, whatever type the driver describes.
        columns_.push_back({column.name, SQL_VARCHAR});
    }
    for (;;) {
        const SQLRETURN rc = SQLFetch(select_->get());
        if (rc == SQL_NO_DATA) {
            break;
        }
        if (!SQL_SUCCEEDED(rc)) {
            const Status status = odbc_call::raise_diag(SQL_HANDLE_STMT, select_->get(),
                                                        "The table list could not be read.");
            reset();
            return status;
        }
        Row& row = rows_.emplace_back();
        row.values.resize(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (const Status status = odbc_call::read_value(select_->get(), static_cast<int>(i) + 1,
                                                            SQL_VARCHAR, row.values[i]);
                status != ok) {
                reset();
                return status;
            }
        }
    }
    // With all rows in memory the statement can be freed. The static cursor and fetched_ let
    // ensure_rows() answer without asking a connection for its generation, and the read-only lock
    // makes check_updatable() refuse changes.
    select_.reset();
    cursor_ = adOpenStatic;
    lock_ = adLockReadOnly;
    fetched_ = true;
    open_ = true;
    return ok;
}

} // namespace ado
