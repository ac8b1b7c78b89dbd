#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Variant.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// What the record-set layer shares about the driver manager; not for callers of the layer.
namespace odbc_call {

// The process's one ODBC environment, made at first use (after the private driver
// registration, which has to come before the driver manager's first call).
SQLHENV environment();

// Raises the driver's first diagnostic of the handle as the current failure (err_database with
// the driver's text), or `fallback` when the driver gave none.
[[nodiscard]] ado::Status raise_diag(SQLSMALLINT handle_type, SQLHANDLE handle,
                                     std::string_view fallback);

// The statement's column names and SQL types.
struct Column_Info {
    std::string name;
    int sql_type = 0;
};

// A statement handle freed on scope exit.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    [[nodiscard]] ado::Status allocate(SQLHDBC dbc);
    SQLHSTMT get() const { return handle_; }
    void reset();

    // Where a connection keeping its statements (Connection::keep_prepared) takes it back: the
    // text it was prepared from and the connection's opening it belongs to. An empty text keeps
    // it out of any pool.
    const std::string& kept_text() const { return kept_text_; }
    std::uint64_t kept_opening() const { return kept_opening_; }
    void mark_kept(std::string text, std::uint64_t opening) {
        kept_text_ = std::move(text);
        kept_opening_ = opening;
    }

    // The columns described when the statement was new, before it ever ran; they stay with
    // it while it is kept, as they depend only on its text and the schema (a schema change
    // drops every kept statement).
    const std::vector<Column_Info>* columns() const { return described_ ? &columns_ : nullptr; }
    void keep_columns(std::vector<Column_Info> columns) {
        columns_ = std::move(columns);
        described_ = true;
    }

private:
    SQLHSTMT handle_ = nullptr;
    std::string kept_text_;
    std::uint64_t kept_opening_ = 0;
    std::vector<Column_Info> columns_;
    bool described_ = false;
};

// The values bound to a statement's parameters; each stays where the driver was told it is
// until the object goes or clear() runs.
class Parameters {
public:
    // Binds value as parameter `number` (1-based). Text goes as UTF-8, booleans as -1 and 0,
    // dates as "yyyy-mm-dd hh:mm:ss". `binary_size` > 0 binds bytes as variable-length binary
    // of that size.
    [[nodiscard]] ado::Status bind(SQLHSTMT statement, int number, const ado::Variant& value,
                                   SQLULEN binary_size = 0);
    void clear() { slots_.clear(); }

private:
    struct Slot {
        std::string bytes;
        std::int64_t integer = 0;
        double number = 0;
        SQLLEN indicator = 0;
    };
    std::deque<Slot> slots_;
};

// Reads column `number` (1-based) of the fetched row as the value the column's SQL type gives.
[[nodiscard]] ado::Status read_value(SQLHSTMT statement, int number, int sql_type,
                                     ado::Variant& out);

[[nodiscard]] ado::Status describe(SQLHSTMT statement, std::vector<Column_Info>& out);

} // namespace odbc_call
