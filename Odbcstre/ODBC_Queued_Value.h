#pragma once

#include <cstdint>
#include <string>

// One value of a row statement queued on a connection (ODBC_Class::queue): a text, a number,
// or NULL. Each stands where its statement text holds a "?".
struct ODBC_Queued_Value {
    enum class Kind : char { text = 't', integer = 'i', null = 'n' };
    Kind kind = Kind::null;
    std::string text;
    std::int64_t integer = 0;
};
