#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace odbc_call {
class Statement;
}

namespace ado {

class Recordset;

// The schemas OpenSchema answers; only the table list is asked for.
enum Schema_Enum { adSchemaTables = 20 };

// A connection to a database through the ODBC driver manager. The one driver the bridge asks
// for, "Microsoft Access Driver (*.mdb)", is the SQLite ODBC driver on this platform, so the
// connection text "Driver={Microsoft Access Driver (*.mdb)};DBQ=<path>" opens that SQLite
// file. The file must exist (it is never created here).
//
// Connections are shared: record sets and commands hold the connection they were opened on,
// and "releasing" a connection is dropping the caller's Connection_Ref.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Refuses (err_bad_connection_text, naming the path or the driver) another driver and a
    // path holding ';', '{' or '}', which would carry further attributes to the driver.
    [[nodiscard]] Status Open(std::string_view connection_text);
    // Rolls back a transaction still open. Record sets opened on it keep their rows.
    [[nodiscard]] Status Close();
    bool is_open() const { return dbc_ != nullptr; }

    // The database file the connection was opened on.
    const std::string& DefaultDatabase() const { return path_; }

    // Runs a statement that returns no rows.
    [[nodiscard]] Status Execute(std::string_view sql, long* records_affected = nullptr);

    // One level of transaction: a second BeginTrans fails. Close and destruction roll back.
    [[nodiscard]] Status BeginTrans();
    [[nodiscard]] Status CommitTrans();
    [[nodiscard]] Status RollbackTrans();
    bool in_transaction() const { return in_transaction_; }

    // Fills `out` with the table list: TABLE_CAT, TABLE_SCHEM, TABLE_NAME, TABLE_TYPE, REMARKS.
    [[nodiscard]] Status OpenSchema(Schema_Enum schema, Recordset& out);

    // Keeps the statements that record sets and commands prepare on this connection, by their
    // text, for the next one that asks for the same text once they are done with it: a run
    // that asks the same query shapes again and again prepares each shape once. Off until
    // asked for, and off again after Close. What is kept is dropped by Close and by a
    // CREATE, DROP or ALTER statement, after which a kept SELECT * could describe columns the
    // table no longer has.
    void keep_prepared(bool on);

    // For record sets and commands of this layer.
    void* handle() const { return dbc_; }
    // A change count per table (lower-case name) and one for changes to unknown tables; a
    // dynamic record set reads its rows again when either moved since it read them.
    std::uint64_t generation(const std::string& table) const;
    void touch(const std::string& table);
    void touch_all();
    // For record sets and commands of this layer: a statement prepared from exactly `text`
    // that is kept here, or null; and the way back for a statement they are done with (dropped
    // unless it was prepared from a text through this opening of a connection that keeps its
    // statements).
    std::unique_ptr<odbc_call::Statement> take_prepared(const std::string& text);
    void give_back(std::unique_ptr<odbc_call::Statement> statement);
    // Marks a statement just prepared from `text` for give_back, when statements are kept.
    void mark_kept(odbc_call::Statement& statement, std::string text) const;
    // Drops every kept statement when `sql` may change the schema.
    void note_schema_change(std::string_view sql);

private:
    void* dbc_ = nullptr;
    std::string path_;
    bool in_transaction_ = false;
    std::uint64_t all_generation_ = 0;
    std::map<std::string, std::uint64_t> table_generation_;
    bool keep_prepared_ = false;
    // Counts the openings, so that a statement of an earlier one is never kept.
    std::uint64_t opening_ = 0;
    std::multimap<std::string, std::unique_ptr<odbc_call::Statement>> kept_;
};

using Connection_Ref = std::shared_ptr<Connection>;

inline Connection_Ref make_connection() {
    return std::make_shared<Connection>();
}

// Keeps the connection's prepared statements (Connection::keep_prepared) from construction to
// scope exit: for one run that asks the same query shapes for every row.
class Kept_Statements {
public:
    explicit Kept_Statements(Connection_Ref connection) : connection_(std::move(connection)) {
        if (connection_) {
            connection_->keep_prepared(true);
        }
    }
    ~Kept_Statements() {
        if (connection_) {
            connection_->keep_prepared(false);
        }
    }
    Kept_Statements(const Kept_Statements&) = delete;
    Kept_Statements& operator=(const Kept_Statements&) = delete;

private:
    Connection_Ref connection_;
};

// Rolls back on scope exit unless committed; BeginTrans runs in the constructor and its status
// is kept in status().
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Status status() const { return status_; }
    [[nodiscard]] Status commit();

private:
    Connection& connection_;
    Status status_ = ok;
    bool open_ = false;
};

} // namespace ado
