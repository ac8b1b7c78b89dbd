/*
 * Recognises a few plain forms of SQL text without parsing it fully: a SELECT on one table, and an
 * UPDATE, DELETE or INSERT that names its table. Both questions strip trailing semicolons, look
 * for keywords in a blanked, lower-case view, and cut names and clauses out of the query itself.
 * This works because the view has the length of the text, so a position found in one holds in the
 * other. Text that fits no known form gives an empty key or a shape with single_table false.
 */
#include "platform/ado/Query_Shape.h"

#include "platform/common/Ascii_Case.h"

#include <algorithm>
#include <cctype>

namespace query_shape {
namespace {

char lower(char ch) {
    return ascii::lower(ch);
}

// The query's text with quoted parts ('...', "...", [...]) blanked and letters lowered, so that
// keywords can be looked for without matching inside names or literals.
std::string keyword_view(std::string_view sql) {
    // Starts as blanks with the length of sql, so a character skipped below stays blank and a
    // position means the same in both texts.
    std::string out(sql.size(), ' ');
    char closing = '\0';
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char ch = sql[i];
        if (closing != '\0') {
            // A doubled quote closes and opens again at once, so 'it''s' is blanked as a whole. A
            // quote left open blanks the rest of the text.
            if (ch == closing) {
                closing = '\0';
            }
            continue;
        }
        if (ch == '\'' || ch == '"') {
            closing = ch;
            continue;
        }
        if (ch == '[') {
            closing = ']';
            continue;
        }
        out[i] = ch == '\t' || ch == '\r' || ch == '\n' ? ' ' : lower(ch);
    }
    return out;
}

// Finds a whole word: it has to stand at an edge of the text or beside a blank, after a ')' or
// before a '('. In "fromage from t" the hit at 0 fails on its right side and 8 is answered.
std::size_t find_word(const std::string& view, std::string_view word, std::size_t from = 0) {
    for (std::size_t at = view.find(word, from); at != std::string::npos;
         at = view.find(word, at + 1)) {
        const bool left = at == 0 || view[at - 1] == ' ' || view[at - 1] == ')';
        const std::size_t end = at + word.size();
        const bool right = end >= view.size() || view[end] == ' ' || view[end] == '(';
        if (left && right) {
            return at;
        }
    }
    return std::string::npos;
}

// Reads a table name at `pos` (after blanks): bracketed, double-quoted or a plain word. Answers
// the name as written and its key (lower case, without brackets or quotes) and leaves `pos`
// after it; both empty when no name stands there.
void read_table_name(std::string_view sql, std::size_t& pos, std::string& written,
                     std::string& key) {
    written.clear();
    key.clear();
    while (pos < sql.size() && std::isspace(static_cast<unsigned char>(sql[pos]))) {
        ++pos;
    }
    if (pos >= sql.size()) {
        return;
    }
    const std::size_t name_start = pos;
    if (sql[pos] == '[' || sql[pos] == '"') {
        const char closing = sql[pos] == '[' ? ']' : '"';
        const std::size_t end = sql.find(closing, pos + 1);
        // An opening mark without its closing one gives no name, and `pos` stays on the mark.
        if (end == std::string_view::npos) {
            return;
        }
        // [Order Items] gives the key "order items", while `written` keeps the brackets so that it
        // can go back into a query.
        key = std::string(sql.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    } else {
        while (pos < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[pos])) ||
                                    sql[pos] == '_' || sql[pos] == '$')) {
            ++pos;
        }
        key = std::string(sql.substr(name_start, pos - name_start));
    }
    std::transform(key.begin(), key.end(), key.begin(), lower);
    if (!key.empty()) {
        written = std::string(sql.substr(name_start, pos - name_start));
    }
}

std::string_view without_trailing_semicolons(std::string_view sql) {
    while (!sql.empty() &&
           (sql.back() == ';' || std::isspace(static_cast<unsigned char>(sql.back())))) {
        sql.remove_suffix(1);
    }
    return sql;
}

} // namespace

std::string written_table(std::string_view sql) {
    sql = without_trailing_semicolons(sql);
    // Semicolons inside literals are blanked in the view, so 'a;b' does not count as two
    // statements.
    const std::string view = keyword_view(sql);
    // More than one statement, or a statement that may write more than it names.
    if (view.find(';') != std::string::npos) {
        return {};
    }
    const std::size_t start = view.find_first_not_of(' ');
    if (start == std::string::npos) {
        return {};
    }
    std::size_t pos = std::string::npos;
    // Compared letter for letter after tabs and line ends became blanks; two blanks between INSERT
    // and INTO already make the text unknown.
    for (const std::string_view lead : {"update ", "delete from ", "insert into "}) {
        if (view.compare(start, lead.size(), lead) == 0) {
            pos = start + lead.size();
        }
    }
    if (pos == std::string::npos) {
        return {};
    }
    std::string written;
    std::string key;
    // "INSERT INTO Items(Name)" stops at the '(' and gives "items"; "UPDATE main.Items" stops at
    // the dot, which the check below refuses.
    read_table_name(sql, pos, written, key);
    // "UPDATE OR ...", a schema-qualified name or anything else unusual: unknown.
    const bool ends =
        pos >= sql.size() || std::isspace(static_cast<unsigned char>(sql[pos])) || sql[pos] == '(';
    if (key.empty() || !ends || key == "or") {
        return {};
    }
    return key;
}

Query_Shape shape_of(std::string_view sql) {
    Query_Shape shape;
    sql = without_trailing_semicolons(sql);
    const std::string view = keyword_view(sql);
    const std::size_t select_at = view.find_first_not_of(' ');
    if (select_at == std::string::npos || view.compare(select_at, 7, "select ") != 0) {
        return shape;
    }
    const std::size_t from_at = find_word(view, "from", select_at + 7);
    if (from_at == std::string::npos) {
        return shape;
    }
    // For "SELECT Name FROM [Items] WHERE Id = 1" from_at is 12, the list is "Name " and the tail
    // " WHERE Id = 1".
    shape.select_list = std::string(sql.substr(select_at + 7, from_at - select_at - 7));
    // The view blanks a bracketed name, so the name is looked for in the query itself.
    std::size_t pos = from_at + 4;
    read_table_name(sql, pos, shape.table, shape.table_key);
    if (shape.table_key.empty()) {
        shape.table.clear();
        return shape;
    }
    shape.tail = std::string(sql.substr(pos));
    const std::string tail_view = view.substr(pos);
    const std::string list_view = view.substr(select_at + 7, from_at - select_at - 7);
    const bool other_tables = tail_view.find_first_not_of(' ') != std::string::npos &&
                              tail_view[tail_view.find_first_not_of(' ')] == ',';
    // The record set puts rowid before the list and may append ORDER BY rowid. A group has no
    // single row behind it, DISTINCT would compare the ids too, the halves of a union would differ
    // in column count, and no ORDER BY may follow a LIMIT.
    const bool complex = other_tables || find_word(tail_view, "join") != std::string::npos ||
                         find_word(tail_view, "group") != std::string::npos ||
                         find_word(tail_view, "union") != std::string::npos ||
                         find_word(tail_view, "limit") != std::string::npos ||
                         find_word(list_view, "distinct") != std::string::npos ||
                         list_view.find('(') != std::string::npos;
    shape.single_table = !complex;
    shape.ordered = find_word(tail_view, "order") != std::string::npos;
    return shape;
}

std::string quoted_name(std::string_view name) {
    std::string out = "\"";
    for (const char ch : name) {
        out.push_back(ch);
        // The name a"b becomes "a""b".
        if (ch == '"') {
            out.push_back('"');
        }
    }
    out.push_back('"');
    return out;
}

} // namespace query_shape
