/*
 * Turns text into a form that fits its place in a page. Text for an element or a quoted attribute
 * only has its markup escaped, while unquoted HREF values go byte by byte through one shared
 * encoder, with a flag for file names.
 */
#include "publish/html/Html_Site_Text.h"

#include "model/Qx_Markup_Escape.h"

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";
constexpr unsigned char last_control = 0x20; // the blank and every control character below it
constexpr unsigned char delete_char = 0x7F;
constexpr unsigned nibble_bits = 4;
constexpr unsigned nibble_mask = 0x0F;

bool breaks_unquoted_value(unsigned char c) {
    return c <= last_control || c == delete_char || c == '"' || c == '\'' || c == '<' || c == '>' ||
           c == '`';
}

void append_percent(std::string& out, unsigned char c) {
    out += '%';
    out += hex_digits[(c >> nibble_bits) & nibble_mask];
    out += hex_digits[c & nibble_mask];
}

// Each byte takes just one of the two routes, so a "%" written by append_percent is not encoded
// again. With file_name set, "a#1 b" gives "a%231%20b"; without it the "#" stays.
std::string encode_value(std::string_view text, bool file_name) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (breaks_unquoted_value(c) || (file_name && (c == '%' || c == '#' || c == '?'))) {
            append_percent(out, c);
        } else {
            markup_escape::append(out, std::string_view(&ch, 1), markup_escape::html);
        }
    }
    return out;
}

} // namespace

std::string html_text(std::string_view text) {
    return escaped_markup(text, markup_escape::html);
}

std::string href_value(std::string_view url) {
    return encode_value(url, false);
}

std::string href_file_name(std::string_view name) {
    return encode_value(name, true);
}
