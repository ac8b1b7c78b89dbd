#pragma once

#include <cstdint>
#include <string>

// One value of a row statement queued on a connection (ODBC_Class::queue): a text, a number,
// or NULL. Each stands where its statement's shape holds a "?". The statement run alone
// carries a text bound as a parameter where `parameter` is set (a "?" in its text), else as
// the text between single quotes; a number stands bare, NULL as the word.
struct ODBC_Queued_Value {
    enum class Kind : char { text = 't', integer = 'i', null = 'n' };
    Kind kind = Kind::null;
    std::string text;
    std::int64_t integer = 0;
    bool parameter = false;
};
