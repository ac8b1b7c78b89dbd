#pragma once

#include "Odbcstre/ODBC_Queued_Value.h"
#include "Odbcstre/ODBC_Result.h"
#include "platform/common/Text_Hash.h"

#include <sql.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ODBC_Result;
class Qx_Op_Toolkit;

// The connection of the program's ODBC library: one environment and one connection to a data
// source, statements with and without rows, and the driver's error records shown in boxes
// through the operation toolkit (so tests record them).
//
// Text crosses here: statements, parameters and cells are Windows-1252 on this side and
// UTF-8 on the database's. Every value a statement carries is a parameter (a "?" in the text,
// bound at execution); the text itself holds only fixed words, keys and numbers.
//
// A failing statement shows the driver's error boxes and an "Error String" box with the
// statement, its values filled in as quoted literals, and answers 0; the connection stays
// usable and what ran before stays.
//
// Inside a transaction a SELECT with values is prepared once per text and kept: the next
// SELECT of the same text binds its new values to the kept statement and runs it again, so a
// reader that looks rows up by key pays for the parse once per query, not once per row. The
// kept statements are freed when the transaction ends (or one fails); outside a transaction
// every statement is prepared, run and freed.
class ODBC_Class {
public:
    // Connects to the data source; "Connection Failed!" when that does not work. The caller
    // tests connected() and deletes the object either way.
    ODBC_Class(const char* data_source, Qx_Op_Toolkit& toolkit);
    ~ODBC_Class();
    ODBC_Class(const ODBC_Class&) = delete;
    ODBC_Class& operator=(const ODBC_Class&) = delete;

    int connected() const { return connected_; }

    // Runs a statement that yields no rows: 1 on success (SQL_SUCCESS_WITH_INFO counts), else 0.
    [[nodiscard]] int execute(std::string_view text, std::span<const std::string> parameters = {});
    // Runs a statement and fills result with all its rows: 1 on success, else 0 (what was
    // stored before the failure stays).
    [[nodiscard]] int fetch_text(ODBC_Result& result, std::string_view text,
                                 std::span<const std::string> parameters = {});

    // Turns auto-commit off until end_transaction, which runs the queue, then commits whatever
    // ran in between (also after a failed statement). Answers 1 on success, 0 also when a
    // queued row failed.
    [[nodiscard]] int begin_transaction();
    [[nodiscard]] int end_transaction();
    bool in_transaction() const { return in_transaction_; }

    using Queued_Value = ODBC_Queued_Value;

    // Inside a transaction, keeps the row statement `shape` (every value a "?") with its values
    // to run later with the other rows of its shape, one prepared statement and arrays of
    // parameters per shape: the INSERT rows of one table keep their order, those of different
    // tables may run in another order than they came (they touch no row of each other). A plain
    // UPDATE of one table ("UPDATE <table> SET <column> = ?, ... WHERE <column> = ? AND ...",
    // nothing else) counts as a row of its table: it touches and reads no other table, so it
    // keeps its place among that table's rows only. A table is named alike in any case, quoted
    // or not, with or without its schema. Any other statement runs only after every row queued
    // before it and before any queued after.
    // Consecutive INSERT rows of one table whose column lists differ share a run when one list
    // is a subset of the other and the columns only the wider one names have no default (the
    // catalog says so): the narrower rows bind NULL there, which is what leaving them out gives.
    // The statement's own text is what compose() makes of the shape and values; it is composed
    // only for a row that runs alone. Outside a transaction the row runs at once, as execute()
    // runs that text.
    //
    // Whatever runs the queue (a full queue, flush_queued, execute, fetch_text, the end of the
    // transaction) leaves the database as running each row in turn with execute() would: should
    // any array fail, its changes are taken back and the rows run one by one, in their order,
    // up to the first that fails, which shows its boxes as execute() does. Answers 0 when that
    // happened (here or, for execute and fetch_text, as their own failure), else 1.
    [[nodiscard]] int queue(std::string_view shape, std::vector<Queued_Value> values);
    [[nodiscard]] int flush_queued();
    std::size_t queued_rows() const { return queued_.size(); }
    // A row to fill and hand to queue(): the buffer of a row the queue has run, with the values
    // it held (the filler overwrites them, keeping their texts' room, and trims the rest), or a
    // new one. A composer of many rows then allocates no row of its own.
    std::vector<Queued_Value> spare_row();

    // Shows the error records of the handle (statement, else connection) in boxes of at most
    // 390 characters; always 1.
    int report_errors(SQLHSTMT statement);

    // The statement a row's shape and values stand for, as execute() takes it: each "?" of
    // the shape in turn becomes its value: a "?" with a parameter for a bound text, else the
    // text between single quotes (quotes in it doubled), the bare number, or NULL. The shape
    // holds no other "?".
    static void compose(std::string_view shape, std::span<const Queued_Value> values,
                        std::string& text, std::vector<std::string>& parameters);

    // The statement with each "?" replaced, in order, by its value as a quoted literal: what
    // the "Error String" box shows.
    static std::string statement_with_values(std::string_view text,
                                             std::span<const std::string> parameters);

private:
    // Rows of one shape, in their order; a column's kind is that of its first value that is
    // not NULL (null until one comes). A table's runs keep its rows' order.
    struct Queued_Batch {
        std::string shape;
        std::vector<Queued_Value::Kind> kinds;
        std::vector<std::vector<Queued_Value>> rows;
        // The columns an INSERT shape names (upper case), read when a row of another shape
        // of the table first tries to join; empty when the shape is not a plain column list
        // with one "?" per column.
        std::vector<std::string> columns;
        bool columns_read = false;
        // The last narrower shape whose rows joined the run, and where each of its columns
        // stands in the run's; what the catalog said of the columns it leaves out holds while
        // the run is queued.
        std::string narrow_shape;
        std::vector<std::size_t> narrow_places;
        // The shapes the run's rows came as: the run's first, then each that merged into it.
        std::vector<std::string> row_shapes;
    };
    struct Queued_Table {
        std::vector<Queued_Batch> runs;
    };
    // Where a queued row went, in the order the rows came: its table, run, row in the run
    // (laid out in the run's columns) and the shape it came as (in the run's row_shapes).
    struct Queued_Row {
        std::uint32_t table = 0;
        std::uint32_t run = 0;
        std::uint32_t row = 0;
        std::uint32_t shape = 0;
    };
    // The values of one column of an array, bound column-wise: numbers as 64-bit integers,
    // texts (converted where not plain ASCII) in slots of the longest one's size, NULL as an
    // indicator. Kept from run to run so that their buffers are reused; every run binds its
    // columns again.
    struct Column_Array {
        std::vector<std::int64_t> integers;
        std::vector<char> bytes;
        std::vector<SQLLEN> indicators;
        std::vector<std::string> converted;
        std::vector<std::string_view> texts;
        SQLLEN width = 1;
    };
    static constexpr std::size_t queue_limit = 4000;
    static constexpr std::size_t array_rows = 1000;
    // Whether the row can run in the run: the same shape, and in every column the same kind of
    // value where neither is NULL. Settles the kinds the row shows first.
    [[nodiscard]] static bool joins_run(Queued_Batch& run, std::string_view shape,
                                        const std::vector<Queued_Value>& values);
    // Whether an INSERT row of another shape of the table can run in the run: one names a
    // subset of the other's columns, and every column only the wider one names has no default
    // (so NULL there is what leaving it out gives). On yes, the row's values stand in the
    // run's column order, the run having taken the row's wider shape if it was the narrower.
    [[nodiscard]] bool merges_into_run(std::string_view table, Queued_Batch& run,
                                       std::string_view shape, std::vector<Queued_Value>& values);
    // Whether none of the table's columns named has a default, as the catalog says; "no"
    // when the catalog does not list the table.
    [[nodiscard]] bool have_no_default(std::string_view table,
                                       const std::vector<std::string>& columns);
    [[nodiscard]] bool run_batch(const Queued_Batch& batch);
    // A row of the queue run alone, as it came, by execute().
    [[nodiscard]] int run_alone(const std::vector<Queued_Table>& tables, const Queued_Row& row);
    // The prepared statement for a run's shape and column kinds, kept from run to run.
    [[nodiscard]] SQLHSTMT array_statement(const Queued_Batch& batch);
    void drop_array_statements();
    [[nodiscard]] bool run_direct(const char* sql);
    // The queue, with no statement of its own run: execute and fetch_text call it first.

    void report_failure(SQLHSTMT statement, std::string_view text,
                        std::span<const std::string> parameters);
    void show(const std::string& text, const char* caption, unsigned style);
    [[nodiscard]] int fetch_rows(SQLHSTMT statement, ODBC_Result& result);
    [[nodiscard]] int fetch_kept(ODBC_Result& result, std::string_view text,
                                 std::span<const std::string> parameters);
    [[nodiscard]] int fetch_cells(SQLHSTMT statement, SQLSMALLINT columns, ODBC_Result& result);
    void describe_columns(SQLHSTMT statement, SQLSMALLINT columns, std::vector<RowLabels>& labels);
    void drop_kept(const std::string& text);
    void drop_all_kept();

    // A statement kept for its text while the transaction runs, with its column labels.
    struct Kept_Statement {
        SQLHSTMT handle = SQL_NULL_HSTMT;
        std::uint64_t last_use = 0;
        std::shared_ptr<const std::vector<RowLabels>> labels; // null until first run
    };
    // The same, blind to case: one table's rows share a key however the statements spell it.
    struct Folded_Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const;
    };
    struct Folded_Equal {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    static constexpr std::size_t kept_limit = 64;

    Qx_Op_Toolkit& toolkit_;
    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC connection_ = SQL_NULL_HDBC;
    std::int32_t connected_ = 0;
    bool in_transaction_ = false;
    Text_Map<Kept_Statement> kept_;
    std::uint64_t use_clock_ = 0;
    // By the table an INSERT or plain UPDATE names (or, for another statement, its shape), in
    // the order the tables first came.
    std::vector<Queued_Table> tables_;
    std::unordered_map<std::string, std::size_t, Folded_Hash, Folded_Equal> table_index_;
    std::vector<Queued_Row> queued_;
    // Whether every queued row is a row of its table (an INSERT or a plain UPDATE).
    bool queue_holds_table_rows_ = false;
    // Prepared array statements by shape and column kinds, kept while the connection lives so
    // the runs of one shape that alternate with another's pay for the parse once. Every run
    // binds all of its columns again before it executes. Dropped when the connection closes,
    // after a statement that may change the schema, and after any run that failed.
    std::unordered_map<std::string, SQLHSTMT> array_statements_;
    // By table (as the INSERT spells it): its columns without a default, upper case, as the
    // catalog listed them; dropped with the array statements.
    Text_Map<std::vector<std::string>> columns_without_default_;
    static constexpr std::size_t array_statement_limit = 64;
    std::vector<Column_Array> array_columns_;
    std::vector<SQLUSMALLINT> array_statuses_;
    // Set while the queue replays its rows through execute().
    bool replaying_ = false;
    // Rows the queue has run, for spare_row; at most queue_limit.
    std::vector<std::vector<Queued_Value>> spare_rows_;
    // The room a row is laid out in when it joins a run of more columns.
    std::vector<Queued_Value> widened_;
    // Keeps the runs' rows for spare_row.
    void keep_spare_rows(std::vector<Queued_Table>& tables);
    // The row laid out in the wider order: its column c goes to places[c], the others are NULL.
    void widen(std::vector<Queued_Value>& row, const std::vector<std::size_t>& places,
               std::size_t size);
};
