/*
 * Builds the values of one SQL statement in two matching parts: a shape in which each value is a
 * "?", and a list of the values in the same order. Adding a value calls separate() for the comma,
 * then value() to append the mark and fill the next slot. finish() comes last: for a statement
 * that yields rows it composes text and parameters from both parts and writes them to the stream,
 * otherwise shape and values stay here for the caller to take.
 */
#include "database/Sql_Row.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "model/Qx_Time_Stamp.h"

#include <cassert>
#include <charconv>
#include <iterator>

Sql_Row::Sql_Row(odbcstream& stream, std::string_view head, std::string room)
    : stream_(stream), shape_(std::move(room)) {
    // A head ending in "VALUES ('" is cut to "VALUES (", because the first value adds its own "?".
    if (!head.empty() && head.back() == '\'') {
        head.remove_suffix(1);
    }
    // Room for the values' marks of a long row, allocated once per writer when it brings a
    // spare, and for its values.
    shape_.reserve(head.size() + 64);
    shape_.assign(head);
    values_ = stream_.connection().spare_row();
    values_.reserve(16);
}

void Sql_Row::separate() {
    if (!first_) {
        shape_ += ',';
    }
    first_ = false;
}

Sql_Row& Sql_Row::value(ODBC_Queued_Value::Kind kind, std::string_view text, std::int64_t integer,
                        bool parameter) {
    shape_ += '?';
    if (used_ < values_.size()) {
        // The slot may hold a value of an earlier row, so all four fields are set; assign() can
        // reuse the old text's buffer.
        ODBC_Queued_Value& slot = values_[used_];
        slot.kind = kind;
        slot.text.assign(text);
        slot.integer = integer;
        slot.parameter = parameter;
    } else {
        values_.push_back({kind, std::string(text), integer, parameter});
    }
    ++used_;
    return *this;
}

// The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of room
// and its error code needs no test.
Sql_Row& Sql_Row::decimal(std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return this->value(ODBC_Queued_Value::Kind::text,
                       std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

std::vector<ODBC_Queued_Value>& Sql_Row::values() {
    values_.resize(used_);
    return values_;
}

Sql_Row& Sql_Row::text(std::string_view value) {
    separate();
    return this->value(ODBC_Queued_Value::Kind::text, value, 0, true);
}

Sql_Row& Sql_Row::optional_text(std::string_view value) {
    return value.empty() ? null() : text(value);
}

Sql_Row& Sql_Row::word(std::string_view value) {
    assert(value.find('\'') == std::string_view::npos);
    separate();
    return this->value(ODBC_Queued_Value::Kind::text, value);
}

// The value is widened to 64 bits before printing, so 4294967295 does not turn into -1.
Sql_Row& Sql_Row::id(std::uint32_t value) {
    separate();
    return decimal(value);
}

Sql_Row& Sql_Row::quoted_number(std::int64_t value) {
    separate();
    return decimal(value);
}

Sql_Row& Sql_Row::number(std::int64_t value) {
    separate();
    return this->value(ODBC_Queued_Value::Kind::integer, {}, value);
}

Sql_Row& Sql_Row::null() {
    separate();
    return value(ODBC_Queued_Value::Kind::null, {});
}

Sql_Row& Sql_Row::stamp(const Qx_Time_Stamp& value) {
    separate();
    return this->value(ODBC_Queued_Value::Kind::text, value.format(true));
}

Sql_Row& Sql_Row::key(std::uint32_t id_value, std::string_view project_name, std::int32_t version) {
    id(id_value);
    text(project_name);
    return number(version);
}

// The next value gets no comma, since the piece itself stands between it and the one before.
Sql_Row& Sql_Row::raw(std::string_view piece) {
    shape_ += piece;
    first_ = true;
    return *this;
}

void Sql_Row::finish(bool yields_rows, bool close) {
    if (close) {
        shape_ += ')';
    }
    if (!yields_rows) {
        return;
    }
    std::string text;
    std::vector<std::string> parameters;
    // values() first drops the slots left from an earlier row, so compose() sees only the values
    // this row was given.
    ODBC_Class::compose(shape_, values(), text, parameters);
    stream_.reset_statement();
    stream_ << text;
    for (const std::string& parameter : parameters) {
        stream_.add_parameter(parameter);
    }
    stream_ << viewable << std::ends;
}
