#pragma once

#include "Odbcstre/Odbcstrm.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class Qx3_Project;
class Qx_Component;
class Qx_Job_Status;
class Sql_Row;

// What every table writer of the database export works over: the project, the statement
// stream (its connection keeps the prepared statements and the queue of rows), the project
// name and version that key every row, the job's status and abort flag, the row count shown,
// and the first failure. It knows no writer.
//
// Rows go to the connection's queue; the first statement the database rejects is kept as
// the failure and every later row is refused, so a writer's walk ends at stopped().
class Qx3_ODBC_Export_Context {
public:
    // What the write met that the database keeps no place for, so that a Database Import
    // does not bring it back: the components' cost records, which have no table, and the
    // simulation objects and object uses whose rows were written but are never read back.
    struct Unkept {
        int cost_records = 0;
        int simulation_objects = 0;
        int simulation_uses = 0;
    };

    Qx3_ODBC_Export_Context(Qx3_Project& project, odbcstream& stream, Qx_Job_Status& status,
                            std::int32_t project_version);
    Qx3_ODBC_Export_Context(const Qx3_ODBC_Export_Context&) = delete;
    Qx3_ODBC_Export_Context& operator=(const Qx3_ODBC_Export_Context&) = delete;

    Qx3_Project& project() const { return project_; }
    odbcstream& stream() const { return stream_; }
    Qx_Job_Status& status() const { return status_; }
    const std::string& project_name() const { return project_name_; }
    std::int32_t version() const { return version_; }

    // True once the user stopped the job or a statement failed: every walk ends there.
    bool stopped() const;
    bool failed() const { return failure_.has_value(); }
    const std::optional<TXOdbcStm>& failure() const { return failure_; }
    // Keeps the stream's failure of a statement run outside the queue (a look-up).
    void take_stream_failure() { failure_ = stream_.failure(); }
    // Keeps a failure the connection did not report (the commit); the first one stays.
    void fail(TXOdbcStm failure);

    Unkept& unkept() { return unkept_; }
    const Unkept& unkept() const { return unkept_; }

    // A row statement headed by a string-table text, by several of them one after the other,
    // or by a head composed by the caller; each takes the buffer the last queued row left.
    Sql_Row begin_row(unsigned statement_id);
    Sql_Row begin_row_of(std::initializer_list<unsigned> statement_ids);
    Sql_Row begin_row_with(std::string_view head);
    // The key triple of a component of this export: its id, the project name and version.
    Sql_Row& key(Sql_Row& row, std::uint32_t id) const;
    // Hands the composed row statement (closed with ")" unless `close` is false) to the
    // connection's queue, then counts it: the counts shown lag one behind. Nothing is queued
    // once a statement failed.
    bool execute_row(Sql_Row& row, bool close = true);
    // A row of two keys, and a row of one component's key alone.
    void write_pair_row(unsigned statement_id, std::uint32_t first, std::uint32_t second);
    void write_key_row(unsigned statement_id, const Qx_Component& component);
    // Runs the rows queued so far; a failure among them stops the write.
    bool flush_rows();
    // Names the job's next operation once every row queued before it has run, so a failure
    // stops the write under the operation whose row failed.
    void begin_operation(const char* operation);
    // The rows queued so far, shown on the job status with no errors.
    void show_counts();
    int rows() const { return rows_; }

    // A string-table text, empty when the table has none.
    static std::string statement_text(unsigned id);
    // The fixed piece of a look-up or update without the quotes it holds around the values
    // that are bound or printed here: the quotes go, the words stay.
    static std::string fixed_piece(unsigned id);
    // A text of the display and set-up columns: the word NULL when it is empty.
    static Sql_Row& text_or_null_word(Sql_Row& row, std::string_view text);

private:
    Qx3_Project& project_;
    odbcstream& stream_;
    Qx_Job_Status& status_;
    std::int32_t version_;
    std::string project_name_;
    std::optional<TXOdbcStm> failure_;
    Unkept unkept_;
    std::int32_t rows_ = 0;
    // The buffer of the last queued row's shape, taken by the next row.
    std::string spare_shape_;
};
