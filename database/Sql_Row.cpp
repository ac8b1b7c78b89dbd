#include "database/Sql_Row.h"

#include "Odbcstre/Odbcstrm.h"
#include "model/Qx_Time_Stamp.h"

#include <cassert>

Sql_Row::Sql_Row(odbcstream& stream, std::string_view head) : stream_(stream) {
    stream_.reset_statement();
    if (!head.empty() && head.back() == '\'') {
        head.remove_suffix(1);
    }
    stream_ << head;
    // Room for the values' marks and for the values of a long row, allocated once.
    shape_.reserve(head.size() + 64);
    shape_ = head;
    values_.reserve(16);
}

void Sql_Row::separate() {
    if (!first_) {
        stream_ << ',';
        shape_ += ',';
    }
    first_ = false;
}

Sql_Row& Sql_Row::value(ODBC_Queued_Value::Kind kind, std::string text, std::int64_t integer) {
    shape_ += '?';
    values_.push_back({kind, std::move(text), integer});
    return *this;
}

Sql_Row& Sql_Row::text(std::string_view value) {
    separate();
    stream_ << odbc_text{value};
    return this->value(ODBC_Queued_Value::Kind::text, std::string(value));
}

Sql_Row& Sql_Row::optional_text(std::string_view value) {
    return value.empty() ? null() : text(value);
}

Sql_Row& Sql_Row::word(std::string_view value) {
    assert(value.find('\'') == std::string_view::npos);
    separate();
    stream_ << '\'' << value << '\'';
    return this->value(ODBC_Queued_Value::Kind::text, std::string(value));
}

Sql_Row& Sql_Row::id(std::uint32_t value) {
    separate();
    stream_ << '\'' << value << '\'';
    return this->value(ODBC_Queued_Value::Kind::text, std::to_string(value));
}

Sql_Row& Sql_Row::quoted_number(std::int64_t value) {
    separate();
    stream_ << '\'' << value << '\'';
    return this->value(ODBC_Queued_Value::Kind::text, std::to_string(value));
}

Sql_Row& Sql_Row::number(std::int64_t value) {
    separate();
    stream_ << value;
    return this->value(ODBC_Queued_Value::Kind::integer, {}, value);
}

Sql_Row& Sql_Row::null() {
    separate();
    stream_ << "NULL";
    return value(ODBC_Queued_Value::Kind::null, {});
}

Sql_Row& Sql_Row::stamp(const Qx_Time_Stamp& value) {
    separate();
    const std::string text = value.format(true);
    stream_ << '\'' << text << '\'';
    return this->value(ODBC_Queued_Value::Kind::text, text);
}

Sql_Row& Sql_Row::key(std::uint32_t id_value, std::string_view project_name, std::int32_t version) {
    id(id_value);
    text(project_name);
    return number(version);
}

Sql_Row& Sql_Row::raw(std::string_view piece) {
    stream_ << piece;
    shape_ += piece;
    first_ = true;
    return *this;
}

void Sql_Row::finish(bool yields_rows, bool close) {
    if (close) {
        stream_ << ')';
        shape_ += ')';
    }
    stream_ << (yields_rows ? viewable : non_viewable) << std::ends;
}
