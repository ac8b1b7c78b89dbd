#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ODBC_Result;

// The rows of the tables one import reads, each kept as the database gave them for the
// project: every row of the table whose name and version columns hold the project's. A
// look-up by a key or a word then picks its rows from there instead of asking the database
// again, in the order the table's rows came, which is the order the database hands the rows
// of one key too (the order they are stored in).
//
// A cell matches a look-up when its text is the value's text exactly, as the statement's
// "column = 'value'" on our TEXT columns does; a NULL cell (the empty text) matches nothing
// a look-up asks for, since no key or word is empty.
class Qx_ODBC_Project_Rows {
public:
    // One table's rows under one pair of project columns.
    class Table {
    public:
        explicit Table(std::shared_ptr<const ODBC_Result> whole);

        const std::shared_ptr<const ODBC_Result>& whole() const { return whole_; }
        // The positions of the rows whose column holds value, in the rows' order; nothing
        // when the table has no column of that name (letters compared without case, as the
        // database takes unquoted names).
        std::optional<std::vector<std::size_t>> matching(std::string_view column,
                                                         std::string_view value);

    private:
        using Index = std::unordered_map<std::string_view, std::vector<std::size_t>>;
        std::optional<std::size_t> column_position(std::string_view column);

        std::shared_ptr<const ODBC_Result> whole_;
        // The positions of the column names look-ups asked for, as they asked (none: no such
        // column).
        std::map<std::string, std::optional<std::size_t>, std::less<>> positions_;
        // By column position, made the first time a look-up asks for that column; the keys
        // view the cells of whole_.
        std::map<std::size_t, Index> indexes_;
    };

    // The rows kept for table read under these columns, or null when not read yet.
    Table* find(std::string_view table, std::string_view name_column,
                std::string_view version_column);
    Table& keep(std::string_view table, std::string_view name_column,
                std::string_view version_column, std::shared_ptr<const ODBC_Result> whole);

private:
    // The table and its name and version columns.
    using Key = std::array<std::string, 3>;
    struct Key_Less {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(),
                [](std::string_view x, std::string_view y) { return x < y; });
        }
    };
    std::map<Key, Table, Key_Less> tables_;
};
