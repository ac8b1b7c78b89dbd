/*
 * Adds up character widths in 64 bits and finds the widest of several lines.
 */
#include "options/Char_Width_Table.h"

std::int64_t Char_Width_Table::text_width(std::string_view text) const {
    std::int64_t width = 0;
    for (const char c : text) {
        // Where char is signed, the cast keeps codes above 127 from becoming negative: byte 0xE9
        // looks up entry 233.
        width += width_of(static_cast<unsigned char>(c));
    }
    return width;
}

std::int64_t widest_line(const Char_Width_Table& widths, std::span<const std::string_view> lines) {
    std::int64_t widest = 0;
    for (const std::string_view line : lines) {
        const std::int64_t width = widths.text_width(line);
        if (width > widest) {
            widest = width;
        }
    }
    return widest;
}
