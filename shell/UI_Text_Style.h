#pragma once

#include "options/Char_Width_Table.h"
#include "platform/gdi/Dc.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The text style of the printer formatter: a report style's size and format bits with the
// font realised for them on one device, that font's line height and its character widths.
// The style owns at most one font at a time; each realize_font replaces it.
class UI_Text_Style {
public:
    static constexpr std::uint32_t format_bold = 1;
    static constexpr std::uint32_t format_italic = 2;
    static constexpr std::uint32_t format_underline = 0x100;

    UI_Text_Style() = default;
    UI_Text_Style(std::int32_t points, std::uint32_t format)
        : font_size(points), emphasis(format) {}
    virtual ~UI_Text_Style() = default;
    UI_Text_Style(const UI_Text_Style&) = default;
    UI_Text_Style& operator=(const UI_Text_Style&) = default;

    // Makes the style's font for `dc` (create_style_font), measures characters 0 to 255 and
    // the line height (height + external leading + 1) with it selected, and selects the
    // previous font back. The font stays with the style.
    void realize_font(gdi::Dc& dc, std::string_view face);

    const std::optional<gdi::Font>& font() const { return font_; }
    std::int32_t line_height() const { return line_height_; }
    const Char_Width_Table& char_widths() const { return char_widths_; }

    // Points; the report style's size.
    std::int32_t font_size = 0;
    // Format bits above; others are carried along.
    std::uint32_t emphasis = 0;

private:
    std::optional<gdi::Font> font_;
    std::int32_t line_height_ = 0;
    Char_Width_Table char_widths_;
};
