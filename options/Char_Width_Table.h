#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The width of every character code 0 to 255 in one font, in device units; the horizontal
// extent of a list box is its widest line measured with such a table. The window layer
// measures the table on the dialog's device context and applies the extent.
class Char_Width_Table {
public:
    static constexpr int code_count = 256;

    // Takes widths measured for codes 0 to 255.
    void set_widths(const std::array<std::int32_t, code_count>& widths) { widths_ = widths; }

    std::int32_t width_of(unsigned char code) const { return widths_[code]; }
    // The sum of the widths of the text's bytes.
    std::int64_t text_width(std::string_view text) const;

private:
    std::array<std::int32_t, code_count> widths_{};
};

// The horizontal extent for list-box lines: the widest of them, 0 when there are none.
std::int64_t widest_line(const Char_Width_Table& widths, std::span<const std::string_view> lines);
