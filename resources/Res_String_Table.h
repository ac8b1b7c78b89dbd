#pragma once

#include <span>

// One entry of the program's string table: every text the user sees, and every fixed
// fragment the writers emit, is reached by its number. Texts are Windows-1252 bytes.
struct Res_String {
    unsigned id;
    const char* text;
};

// The text of a string-table entry; null when the table has no entry of that id.
const char* res_string_text(unsigned id);

// The whole table in ascending id order (each id once).
std::span<const Res_String> res_string_table();
