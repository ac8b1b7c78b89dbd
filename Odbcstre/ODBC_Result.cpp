/*
 * Finds rows and cells through the end offsets in ends_, or, for picked rows, passes each position
 * on to the shared whole result. Rows are counted by dividing the ends by the columns, so the
 * labels must be in before cells are read.
 */
#include "Odbcstre/ODBC_Result.h"

#include <sql.h>
#include <sqlext.h>

std::unique_ptr<ODBC_Result> ODBC_Result::rows_of(std::shared_ptr<const ODBC_Result> whole,
                                                  std::vector<std::size_t> rows) {
    auto result = std::make_unique<ODBC_Result>();
    result->whole_ = std::move(whole);
    result->picked_ = std::move(rows);
    return result;
}

std::size_t ODBC_Result::row_count() const {
    if (whole_) {
        return picked_.size();
    }
    const std::size_t columns = column_count();
    return columns == 0 ? 0 : ends_.size() / columns;
}

void ODBC_Result::reserve_rows(std::size_t rows) {
    ends_.reserve(ends_.size() + rows * column_count());
    if (const std::size_t held = row_count(); held != 0) {
        // The mean rounds down: 25 bytes over 10 rows reserve 2 per new row.
        text_.reserve(text_.size() + text_.size() / held * rows);
    }
}

void ODBC_Result::drop_unfinished_row() {
    const std::size_t columns = column_count();
    // Rounds down to whole rows: 8 ends at 3 columns keep 6, and the text is cut at the sixth end.
    const std::size_t kept = columns == 0 ? 0 : ends_.size() / columns * columns;
    ends_.resize(kept);
    text_.resize(kept == 0 ? 0 : ends_.back());
}

std::optional<std::string_view> ODBC_Result::value_at(std::size_t row, std::size_t column) const {
    if (whole_) {
        // Recurses, so picks of picks resolve level by level.
        return row < picked_.size() ? whole_->value_at(picked_[row], column) : std::nullopt;
    }
    const std::size_t columns = column_count();
    if (row >= row_count() || column >= columns) {
        return std::nullopt;
    }
    // With 3 columns, row 2, column 1 is cell 7, from ends_[6] to ends_[7].
    const std::size_t cell = row * columns + column;
    const std::size_t begin = cell == 0 ? 0 : ends_[cell - 1];
    return std::string_view(text_).substr(begin, ends_[cell] - begin);
}

std::string_view ODBC_Result::type_name_of(int sql_type) {
    switch (sql_type) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    // Dates come under both their ODBC 2 and ODBC 3 codes.
    case SQL_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
        return "UCHAR*";
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
        return "long int";
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        return "double";
    default:
        return "unknown";
    }
}
