#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

// The one escape of text going into markup: HTML pages, the XML document, drawings in SVG,
// the report writers. "&", "<" and ">" always become "&amp;", "&lt;" and "&gt;"; the rest is
// chosen by the writer, which knows where its text lands (element text, a quoted attribute,
// a document that must stay ASCII). A text that holds nothing the options name comes out as
// it went in.
struct Qx_Markup_Escape {
    // The double quote as "&quot;", for text inside double-quoted attributes.
    bool quote = true;
    // The reference the apostrophe becomes ("&apos;", "&#39;"); empty: it stays.
    std::string_view apostrophe;
    // Byte 153, the code page's trade mark sign, as "&#8482;".
    bool trade_mark = false;
    // Bytes 160 and above, except the few the old extended escape kept (see the source), as
    // "&#N;" with N the byte's value.
    bool latin_references = false;
    // Every byte above 127 that the options above leave as "&#N;", N the code point this
    // answers for the byte (the code page's table, which lives above the model); null: such
    // bytes stay.
    char16_t (*upper_code_point)(unsigned char byte) = nullptr;
    // The text ends at its first NUL, as the C strings of the older writers ended.
    bool ends_at_nul = false;
};

namespace markup_escape {

// Element text and double-quoted attribute values of an HTML page.
inline constexpr Qx_Markup_Escape html{};
// Text and attribute values of an XML file (either quote), and the trade mark sign.
inline constexpr Qx_Markup_Escape xml{true, "&apos;", true, false, nullptr, true};

namespace detail {
bool kept_upper_byte(unsigned char byte);
}

// False for the bytes no option changes (ASCII but for the five markup characters): the
// writers' loops pass over those without asking reference_of.
constexpr bool may_change(char c) {
    return static_cast<unsigned char>(c) > 127 || c == '&' || c == '<' || c == '>' || c == '"' ||
           c == '\'';
}

// What byte is written as under how: empty where it stays. buffer holds a numeric reference.
inline std::string_view reference_of(char c, const Qx_Markup_Escape& how, char (&buffer)[12]) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return how.quote ? "&quot;" : std::string_view();
    case '\'':
        return how.apostrophe;
    default:
        break;
    }
    const auto byte = static_cast<unsigned char>(c);
    constexpr unsigned char last_ascii = 127;
    constexpr unsigned char trade_mark_byte = 153;
    constexpr unsigned char first_latin = 160;
    if (byte <= last_ascii) {
        return {};
    }
    if (how.trade_mark && byte == trade_mark_byte) {
        return "&#8482;";
    }
    unsigned code = 0;
    if (how.latin_references && byte >= first_latin && !detail::kept_upper_byte(byte)) {
        code = byte;
    } else if (how.upper_code_point != nullptr) {
        code = how.upper_code_point(byte);
    } else {
        return {};
    }
    char* end = buffer;
    *end++ = '&';
    *end++ = '#';
    end = std::to_chars(end, buffer + sizeof buffer - 1, code).ptr;
    *end++ = ';';
    return {buffer, static_cast<std::size_t>(end - buffer)};
}

// Hands text, escaped, to put as a sequence of string_views: the runs that stay, unsplit,
// and the references between them.
template <class Put> void write(std::string_view text, const Qx_Markup_Escape& how, Put&& put) {
    if (how.ends_at_nul) {
        text = text.substr(0, text.find('\0'));
    }
    char buffer[12];
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!may_change(text[i])) {
            continue;
        }
        const std::string_view reference = reference_of(text[i], how, buffer);
        if (reference.empty()) {
            continue;
        }
        if (i > run_start) {
            put(text.substr(run_start, i - run_start));
        }
        put(reference);
        run_start = i + 1;
    }
    if (run_start < text.size()) {
        put(text.substr(run_start));
    }
}

// Whether write would hand on anything but text itself.
bool changes(std::string_view text, const Qx_Markup_Escape& how);

void append(std::string& out, std::string_view text, const Qx_Markup_Escape& how);

} // namespace markup_escape

// text escaped as how says.
std::string escaped_markup(std::string_view text, const Qx_Markup_Escape& how);
