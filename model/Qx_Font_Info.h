#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// The font, line and colour parts of the display styles, each a nested block of tagged text
// whose tag the enclosing record chooses. A reader consumes lines up to and including its
// own end line (or the end of the stream) and leaves every field its lines do not mention as
// it was; a writer writes the tag line, its value lines and the end line, each ended by LF.

// Colour block: Red, Green, Blue as unsigned decimals; a value read keeps its low 8 bits.
struct Qx_Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    void read(std::istream& in, const char* tag);
    void write(std::ostream& out, std::string_view tag) const;

    friend bool operator==(const Qx_Color&, const Qx_Color&) = default;
};

// Font block: Face, Format (unsigned), Size, then the colour block "Qx_Color".
struct Qx_Font_Info {
    static constexpr std::uint32_t bold = 1;
    static constexpr std::uint32_t italic = 2;
    static constexpr std::uint32_t strike_out = 4;
    static constexpr std::uint32_t underline = 256;
    static constexpr std::int32_t default_size = 10;

    // Style bits above; other bits are carried along.
    std::uint32_t format = 0;
    Qx_Color color;
    // The drawing code uses at most the first 31 characters.
    std::string face;
    // Points.
    std::int32_t size = default_size;

    void read(std::istream& in, const char* tag);
    void write(std::ostream& out, std::string_view tag) const;

    friend bool operator==(const Qx_Font_Info&, const Qx_Font_Info&) = default;
};

// Line block: Width, Style, then the colour block "Qx_Color".
struct Qx_Line_Info {
    static constexpr std::int32_t dotted = 1;
    static constexpr std::int32_t dashed = 2;

    // dotted, dashed; any other value draws solid.
    std::int32_t style = 0;
    Qx_Color color;
    // Pen width.
    std::int32_t width = 1;

    void read(std::istream& in, const char* tag);
    void write(std::ostream& out, std::string_view tag) const;

    friend bool operator==(const Qx_Line_Info&, const Qx_Line_Info&) = default;
};
