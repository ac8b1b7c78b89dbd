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

std::optional<std::string_view> ODBC_Result::value_at(std::size_t row, std::size_t column) const {
    if (whole_) {
        return row < picked_.size() ? whole_->value_at(picked_[row], column) : std::nullopt;
    }
    if (row >= rows_.size() || column >= labels().size() || column >= rows_[row].size()) {
        return std::nullopt;
    }
    return std::string_view(rows_[row][column]);
}

std::string_view ODBC_Result::type_name_of(int sql_type) {
    switch (sql_type) {
    case SQL_CHAR:
    case SQL_VARCHAR:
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
