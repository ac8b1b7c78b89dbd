#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace odbc_call {
class Statement;
}

namespace ado {

enum CursorTypeEnum {
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3
};
enum LockTypeEnum {
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};

// The rows of a query, with a current row.
//
// Order: a query on one table without ORDER BY gives its rows in the order they were added
// (rowid order), whatever indexes the database holds.
//
// Reading: static and forward-only sets read all their rows at Open, so the row count is exact
// before the first row is used. Dynamic and keyset sets read them at the first move or test of
// BOF/EOF/RecordCount, so a set opened only to add rows reads none; a dynamic set reads its rows
// again at a move when its table was changed through the connection since (the current row is
// kept by its row id), and so sees rows added through other sets of the connection.
//
// Changing rows: a set whose lock type is not read-only and whose query reads one table (no
// join, grouping or expression in the select list) can AddNew, Update and Delete; Update writes
// only the fields set since AddNew or since the row was last stored.
//
// Failures answer the run time's numbers (Ado_Err.h): a field name the set lacks
// err_item_not_found, no current row err_no_current_record, the driver's failures
// err_database with its text. A failure of the deferred reading is answered by the move that
// caused it; the set is then empty.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    [[nodiscard]] Status Open(std::string_view source, const Connection_Ref& connection,
                              CursorTypeEnum cursor = adOpenForwardOnly,
                              LockTypeEnum lock = adLockReadOnly);
    // The same with '?' parameters in the query's condition, bound in order (never joined into
    // the text); a dynamic set binds them again whenever it reads its rows again.
    [[nodiscard]] Status Open(std::string_view source, std::vector<Variant> parameters,
                              const Connection_Ref& connection,
                              CursorTypeEnum cursor = adOpenForwardOnly,
                              LockTypeEnum lock = adLockReadOnly);
    // Drops a pending AddNew or edit. Answers the failure of a deferred reading that no move
    // answered (one met by Eof, BOF or RecordCount), so that it is not taken for an empty set.
    [[nodiscard]] Status Close();
    bool is_open() const { return open_; }

    // The number of rows; -1 for a forward-only set, as the run time answers.
    long RecordCount();
    bool Eof();
    bool Bof();

    [[nodiscard]] Status MoveFirst();
    [[nodiscard]] Status MoveLast();
    [[nodiscard]] Status MoveNext();
    [[nodiscard]] Status MovePrevious();
    [[nodiscard]] Status Requery();

    // Fields, in the query's column order. Names are compared without regard to letter case.
    int field_count() const { return static_cast<int>(columns_.size()); }
    const std::string& field_name(int index) const;
    [[nodiscard]] Status get(std::string_view name, Variant& out);
    [[nodiscard]] Status get(int index, Variant& out);
    // Setting a field of the current row starts an edit that Update stores.
    [[nodiscard]] Status set(std::string_view name, const Variant& value);
    [[nodiscard]] Status set(int index, const Variant& value);

    [[nodiscard]] Status AddNew();
    // Adds a row with these fields set and stores it at once.
    [[nodiscard]] Status AddNew(std::span<const std::string> names,
                                std::span<const Variant> values);
    [[nodiscard]] Status Update();
    void CancelUpdate();
    [[nodiscard]] Status Delete();

    // For Connection::OpenSchema.
    [[nodiscard]] Status open_table_list(Connection& connection);

private:
    struct Column {
        std::string name;
        int sql_type = 0;
    };
    struct Row {
        std::int64_t rowid = 0;
        std::vector<Variant> values;
        // Written since it was read: its values are read again before use.
        bool stale = false;
    };
    enum class Edit { none, adding, editing };

    [[nodiscard]] Status prepare_select();
    [[nodiscard]] Status fetch_all();
    [[nodiscard]] Status ensure_rows();
    [[nodiscard]] Status reload_row(Row& row);
    [[nodiscard]] Status current_row(Row*& row);
    [[nodiscard]] Status column_index(std::string_view name, int& index) const;
    [[nodiscard]] Status check_updatable() const;
    [[nodiscard]] Status insert_row();
    [[nodiscard]] Status update_row();
    [[nodiscard]] Status last_rowid(std::int64_t& rowid);
    [[nodiscard]] Status begin_edit();
    void note_own_change();
    // Hands the statements to the connection, which keeps them if it keeps prepared ones.
    void give_back_statements();
    void reset();

    Connection_Ref connection_;
    std::string source_;
    std::vector<Variant> parameters_;
    CursorTypeEnum cursor_ = adOpenForwardOnly;
    LockTypeEnum lock_ = adLockReadOnly;
    bool open_ = false;

    // The one table the query reads, as written in it, its key for change counts, and the
    // select list; the table is empty when the query cannot change rows.
    std::string table_;
    std::string table_key_;
    std::string select_list_;
    bool has_rowid_ = false;

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    bool fetched_ = false;
    // The first failure of a deferred reading, answered again by Close.
    Status deferred_failure_ = ok;
    std::string deferred_text_;
    std::uint64_t seen_generation_ = 0;
    long position_ = 0;
    bool current_deleted_ = false;

    Edit edit_ = Edit::none;
    std::vector<Variant> edit_values_;
    std::vector<bool> changed_;

    std::unique_ptr<odbc_call::Statement> select_;
    std::map<std::string, std::unique_ptr<odbc_call::Statement>> writes_;
};

} // namespace ado
