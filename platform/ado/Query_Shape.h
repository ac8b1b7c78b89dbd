#pragma once

#include <string>
#include <string_view>

// What the record-set layer needs to know of a query's text; not for callers of the layer.
namespace query_shape {

struct Query_Shape {
    std::string select_list;
    std::string table;     // as written
    std::string table_key; // lower case, without brackets or quotes
    std::string tail;      // after the table name
    bool single_table = false;
    bool ordered = false;
};

// Recognises "SELECT <list> FROM <table> [WHERE ...] [ORDER BY ...]" on one table; a join, a
// grouping, a union, a limit, DISTINCT or an expression in the select list make it no single
// table. Keywords inside quotes or brackets are not seen.
Query_Shape shape_of(std::string_view sql);

// The lower-case key of the one table an "UPDATE <table>", "DELETE FROM <table>" or "INSERT INTO
// <table>" statement writes; empty for any other text, which may write any table.
std::string written_table(std::string_view sql);

// A column name in double quotes, inner double quotes doubled.
std::string quoted_name(std::string_view name);

} // namespace query_shape
