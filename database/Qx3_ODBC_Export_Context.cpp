/*
 * Carries rows from the writers to the statement stream. A writer gets a row from one of the begin
 * calls, adds values and keys, and passes it to execute_row, which queues it and takes the text
 * buffer back for the next row. Because rows wait in a queue, a rejected one may come to light at
 * a later row or at flush_rows.
 */
#include "database/Qx3_ODBC_Export_Context.h"

#include "database/Sql_Row.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Resource_Text.h"

#include <utility>

// The project name is copied here, so the keys of one export keep the same name and version
// throughout.
Qx3_ODBC_Export_Context::Qx3_ODBC_Export_Context(Qx3_Project& project, odbcstream& stream,
                                                 Qx_Job_Status& status,
                                                 std::int32_t project_version)
    : project_(project), stream_(stream), status_(status), version_(project_version),
      project_name_(project.name()) {}

bool Qx3_ODBC_Export_Context::stopped() const {
    return status_.abort != 0 || failure_.has_value();
}

void Qx3_ODBC_Export_Context::fail(TXOdbcStm failure) {
    if (!failure_) {
        failure_ = std::move(failure);
    }
}

std::string Qx3_ODBC_Export_Context::statement_text(unsigned id) {
    const char* text = load_res_string(id);
    return text != nullptr ? text : "";
}

std::string Qx3_ODBC_Export_Context::fixed_piece(unsigned id) {
    std::string text = statement_text(id);
    // Drops each apostrophe: x = 'y' becomes x = y.
    std::erase(text, '\'');
    return text;
}

Sql_Row& Qx3_ODBC_Export_Context::text_or_null_word(Sql_Row& row, std::string_view text) {
    return text.empty() ? row.word("NULL") : row.text(text);
}

Sql_Row Qx3_ODBC_Export_Context::begin_row(unsigned statement_id) {
    const char* head = load_res_string(statement_id);
    return Sql_Row(stream_, head != nullptr ? head : "", std::move(spare_shape_));
}

Sql_Row Qx3_ODBC_Export_Context::begin_row_of(std::initializer_list<unsigned> statement_ids) {
    std::string head;
    for (const unsigned id : statement_ids) {
        const char* piece = load_res_string(id);
        head += piece != nullptr ? piece : "";
    }
    return Sql_Row(stream_, head, std::move(spare_shape_));
}

Sql_Row Qx3_ODBC_Export_Context::begin_row_with(std::string_view head) {
    return Sql_Row(stream_, head, std::move(spare_shape_));
}

Sql_Row& Qx3_ODBC_Export_Context::key(Sql_Row& row, std::uint32_t id) const {
    return row.key(id, project_name_, version_);
}

bool Qx3_ODBC_Export_Context::execute_row(Sql_Row& row, bool close) {
    if (failure_) {
        return false;
    }
    row.finish(false, close);
    // The values are handed over to the queue, so the row is spent after this call and must not be
    // executed again. The shape's buffer is taken back even when the row was refused.
    const bool queued = stream_.queue_statement(row.shape(), std::move(row.values()));
    spare_shape_ = row.take_shape();
    if (!queued) {
        failure_ = stream_.failure();
        return false;
    }
    show_counts();
    ++rows_;
    return true;
}

void Qx3_ODBC_Export_Context::write_pair_row(unsigned statement_id, std::uint32_t first,
                                             std::uint32_t second) {
    // Tested before the row is begun, to spare composing two keys that execute_row would refuse
    // anyway.
    if (failure_) {
        return;
    }
    Sql_Row row = begin_row(statement_id);
    key(row, first);
    key(row, second);
    execute_row(row);
}

void Qx3_ODBC_Export_Context::write_key_row(unsigned statement_id, const Qx_Component& component) {
    Sql_Row row = begin_row(statement_id);
    key(row, component.id());
    execute_row(row);
}

bool Qx3_ODBC_Export_Context::flush_rows() {
    if (failure_) {
        return false;
    }
    if (!stream_.flush_queued()) {
        failure_ = stream_.failure();
        return false;
    }
    return true;
}

void Qx3_ODBC_Export_Context::begin_operation(const char* operation) {
    if (flush_rows()) {
        status_.set_operation(operation);
    }
}

void Qx3_ODBC_Export_Context::show_counts() {
    status_.set_counts(rows_, 0);
}
