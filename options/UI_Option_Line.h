#pragma once

#include <cstdint>

// The colour and line values the option records keep for the default display styles. In an
// options block a colour is three bytes red, green, blue and a line is 11 bytes: style
// (i32: 0 solid, 1 dotted, 2 dashed), colour, width (i32, pixels).
struct UI_Option_Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const UI_Option_Color&, const UI_Option_Color&) = default;
};

struct UI_Option_Line {
    std::int32_t style = 0;
    UI_Option_Color color;
    std::int32_t width = 1;

    friend bool operator==(const UI_Option_Line&, const UI_Option_Line&) = default;
};
