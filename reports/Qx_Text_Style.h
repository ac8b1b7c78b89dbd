#pragma once

#include <cstdint>

// Paragraph and character formatting of report text, the same for every back end. Lengths
// are inches; a font size of 0 means the formatter's base size where a back end fills it in.
class Qx_Text_Style {
public:
    // Character emphasis bits.
    static constexpr std::uint32_t bold = 0x001;
    static constexpr std::uint32_t italic = 0x002;
    static constexpr std::uint32_t strike = 0x004;
    static constexpr std::uint32_t outline = 0x008;
    static constexpr std::uint32_t shadow = 0x010;
    static constexpr std::uint32_t small_caps = 0x020;
    static constexpr std::uint32_t caps = 0x040;
    static constexpr std::uint32_t hidden = 0x080;
    static constexpr std::uint32_t underline = 0x100;
    static constexpr std::uint32_t double_underline = 0x200;
    static constexpr std::uint32_t superscript = 0x400;
    static constexpr std::uint32_t subscript = 0x800;

    // Paragraph border bits (RTF only).
    static constexpr std::uint32_t border_top = 0x001;
    static constexpr std::uint32_t border_bottom = 0x002;
    static constexpr std::uint32_t border_left = 0x004;
    static constexpr std::uint32_t border_right = 0x008;
    static constexpr std::uint32_t border_box = 0x010;
    static constexpr std::uint32_t border_single = 0x020;
    static constexpr std::uint32_t border_thick = 0x040;
    static constexpr std::uint32_t border_shadowed = 0x080;
    static constexpr std::uint32_t border_double = 0x100;
    static constexpr std::uint32_t border_dotted = 0x200;
    static constexpr std::uint32_t border_hairline = 0x400;

    // Alignment bits.
    static constexpr std::uint32_t align_left = 1;
    static constexpr std::uint32_t align_right = 2;
    static constexpr std::uint32_t align_justified = 4;
    static constexpr std::uint32_t align_centred = 8;

    Qx_Text_Style() = default;
    Qx_Text_Style(const Qx_Text_Style& other) { copy_format(other); }
    // The target keeps its own class and whatever a subclass adds.
    Qx_Text_Style& operator=(const Qx_Text_Style& other) {
        copy_format(other);
        return *this;
    }
    virtual ~Qx_Text_Style();

    void copy_format(const Qx_Text_Style& other);

    std::uint32_t emphasis = 0;
    std::uint32_t borders = 0;
    std::uint32_t alignment = align_left;
    float left_indent = 0.0F;
    float right_indent = 0.0F;
    float first_line_indent = 0.0F;
    float space_before = 0.0F;
    float space_after = 0.0F;
    float line_spacing = 0.0F;
    int font_number = 0;
    int font_size = 0;
};
