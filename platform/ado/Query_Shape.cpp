#include "platform/ado/Query_Shape.h"

#include <algorithm>
#include <cctype>

namespace query_shape {
namespace {

char lower(char ch) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

// The query's text with quoted parts ('...', "...", [...]) blanked and letters lowered, so that
// keywords can be looked for without matching inside names or literals.
std::string keyword_view(std::string_view sql) {
    std::string out(sql.size(), ' ');
    char closing = '\0';
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char ch = sql[i];
        if (closing != '\0') {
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

} // namespace

Query_Shape shape_of(std::string_view sql) {
    Query_Shape shape;
    while (!sql.empty() &&
           (sql.back() == ';' || std::isspace(static_cast<unsigned char>(sql.back())))) {
        sql.remove_suffix(1);
    }
    const std::string view = keyword_view(sql);
    const std::size_t select_at = view.find_first_not_of(' ');
    if (select_at == std::string::npos || view.compare(select_at, 7, "select ") != 0) {
        return shape;
    }
    const std::size_t from_at = find_word(view, "from", select_at + 7);
    if (from_at == std::string::npos) {
        return shape;
    }
    shape.select_list = std::string(sql.substr(select_at + 7, from_at - select_at - 7));
    // The view blanks a bracketed name, so the name is looked for in the query itself.
    std::size_t pos = from_at + 4;
    while (pos < sql.size() && std::isspace(static_cast<unsigned char>(sql[pos]))) {
        ++pos;
    }
    if (pos >= sql.size()) {
        return shape;
    }
    const std::size_t name_start = pos;
    if (sql[pos] == '[' || sql[pos] == '"') {
        const char closing = sql[pos] == '[' ? ']' : '"';
        const std::size_t end = sql.find(closing, pos + 1);
        if (end == std::string_view::npos) {
            return shape;
        }
        shape.table_key = std::string(sql.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    } else {
        while (pos < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[pos])) ||
                                    sql[pos] == '_' || sql[pos] == '$')) {
            ++pos;
        }
        shape.table_key = std::string(sql.substr(name_start, pos - name_start));
    }
    if (shape.table_key.empty()) {
        return shape;
    }
    std::transform(shape.table_key.begin(), shape.table_key.end(), shape.table_key.begin(), lower);
    shape.table = std::string(sql.substr(name_start, pos - name_start));
    shape.tail = std::string(sql.substr(pos));
    const std::string tail_view = view.substr(pos);
    const std::string list_view = view.substr(select_at + 7, from_at - select_at - 7);
    const bool other_tables = tail_view.find_first_not_of(' ') != std::string::npos &&
                              tail_view[tail_view.find_first_not_of(' ')] == ',';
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
        if (ch == '"') {
            out.push_back('"');
        }
    }
    out.push_back('"');
    return out;
}

} // namespace query_shape
