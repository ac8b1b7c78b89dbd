#pragma once

#include "Odbcstre/ODBC_Queued_Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Qx_Time_Stamp;
class odbcstream;

// Composes the values of one statement on a statement stream, in column order with one comma
// between them. Every text from the model goes in as a bound parameter; only fixed words of
// the program, ids, numbers and stamps (all made from integers here) stand in the statement.
//
// Beside the text it keeps the statement's shape: the same text with every value a "?", and
// the values in order (fixed words, ids and stamps as texts, numbers as numbers), so rows of
// one statement can run as one prepared statement with arrays of values. Bound that way each
// value reaches the database as the literal in the text does.
//
// A statement head from the string table may end with the opening quote of its first value;
// the head is streamed without it, since each value brings its own form.
class Sql_Row {
public:
    // Resets the stream and streams the head.
    Sql_Row(odbcstream& stream, std::string_view head);

    // The text as a parameter, also when empty.
    Sql_Row& text(std::string_view value);
    // The text as a parameter, or the bare word NULL when it is empty.
    Sql_Row& optional_text(std::string_view value);
    // A fixed word of the program between quotes (never holds a quote itself).
    Sql_Row& word(std::string_view value);
    // An id in unsigned decimal between quotes.
    Sql_Row& id(std::uint32_t value);
    // A number between quotes / bare.
    Sql_Row& quoted_number(std::int64_t value);
    Sql_Row& number(std::int64_t value);
    Sql_Row& null();
    // month/day/year  hh:mm.ss between quotes.
    Sql_Row& stamp(const Qx_Time_Stamp& value);
    // A key triple: the quoted id, the project name, the bare version.
    Sql_Row& key(std::uint32_t id, std::string_view project_name, std::int32_t version);
    // Text streamed as it stands (the fixed pieces of a look-up between its values).
    Sql_Row& raw(std::string_view piece);

    // Closes the value list with ")" (unless close is false), marks the statement and ends
    // its text; the caller executes it.
    void finish(bool yields_rows, bool close = true);

    const std::string& shape() const { return shape_; }
    std::vector<ODBC_Queued_Value>& values() { return values_; }

private:
    void separate();
    Sql_Row& value(ODBC_Queued_Value::Kind kind, std::string text, std::int64_t integer = 0);

    odbcstream& stream_;
    bool first_ = true;
    std::string shape_;
    std::vector<ODBC_Queued_Value> values_;
};
