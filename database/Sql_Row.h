#pragma once

#include "Odbcstre/ODBC_Queued_Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Qx_Time_Stamp;
class odbcstream;

// Composes the values of one statement, in column order with one comma between them. Every
// text from the model goes in as a bound parameter; only fixed words of the program, ids,
// numbers and stamps (all made from integers here) stand in the statement.
//
// A row keeps its statement as a shape, the text with every value a "?", and the values in
// order (fixed words, ids and stamps as texts, numbers as numbers), each marked with the form
// it takes in the statement's own text; so rows of one statement can run as one prepared
// statement with arrays of values, bound that way each value reaches the database as the
// literal in the text does, and the text itself is composed only where a statement runs alone
// (ODBC_Class::compose).
//
// A statement head from the string table may end with the opening quote of its first value;
// the head is taken without it, since each value brings its own form.
class Sql_Row {
public:
    // Starts the shape with the head. `room` is a spare text whose buffer the shape may take
    // (take_shape gives it back), so that a writer of many rows allocates it once; the values
    // go into a spare row of the stream's connection.
    Sql_Row(odbcstream& stream, std::string_view head, std::string room = {});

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
    // Text that stands as it is between the values (the fixed pieces of a look-up).
    Sql_Row& raw(std::string_view piece);

    // Closes the value list with ")" unless close is false. A statement that yields rows is
    // then written on the stream, text and parameters, for its execute_statement; a row
    // statement goes to the stream's queue_statement as its shape and values.
    void finish(bool yields_rows, bool close = true);

    const std::string& shape() const { return shape_; }
    // The values, as many as were given.
    std::vector<ODBC_Queued_Value>& values();
    // The shape's buffer, for the next row; the row has no shape afterwards.
    std::string take_shape() { return std::move(shape_); }

private:
    void separate();
    Sql_Row& value(ODBC_Queued_Value::Kind kind, std::string_view text, std::int64_t integer = 0,
                   bool parameter = false);
    Sql_Row& decimal(std::int64_t value);

    odbcstream& stream_;
    bool first_ = true;
    std::string shape_;
    // A spare row of the connection's (ODBC_Class::spare_row): its first `used_` values are
    // this row's, the rest are left from an earlier one.
    std::vector<ODBC_Queued_Value> values_;
    std::size_t used_ = 0;
};
