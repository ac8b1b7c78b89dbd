/*
 * Escapes text for markup through write, and tells beforehand whether escaping would alter it.
 */
#include "model/Qx_Markup_Escape.h"

namespace markup_escape::detail {

// The upper-half bytes (160 and above) that latin_references leaves as they are.
bool kept_upper_byte(unsigned char byte) {
    switch (byte) {
    case 161:
    case 164:
    case 168:
    case 170:
    case 172:
    case 173:
    case 175:
    case 180:
    case 184:
    case 186:
    case 215:
    case 247:
        return true;
    default:
        // With latin_references, 223 becomes "&#223;", while 224 is left to upper_code_point, if
        // set.
        return byte >= 224 && byte <= 230;
    }
}

} // namespace markup_escape::detail

namespace markup_escape {

bool changes(std::string_view text, const Qx_Markup_Escape& how) {
    char buffer[12];
    for (const char c : text) {
        // An ending NUL counts as a change, because write drops it and what follows.
        if ((c == '\0' && how.ends_at_nul) || !reference_of(c, how, buffer).empty()) {
            return true;
        }
    }
    return false;
}

void append(std::string& out, std::string_view text, const Qx_Markup_Escape& how) {
    write(text, how, [&out](std::string_view piece) { out += piece; });
}

} // namespace markup_escape

std::string escaped_markup(std::string_view text, const Qx_Markup_Escape& how) {
    std::string out;
    // Only a first guess, as references lengthen the text: "a<b" grows from 3 bytes to 6.
    out.reserve(text.size());
    markup_escape::append(out, text, how);
    return out;
}
