#pragma once

#include "platform/gdi/Dc.h"
#include "reports/Qx_Text_Style.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// A report style realised on a printer: the record's format with the font made for it on one
// device, that font's line height and the widths of characters 0 to 255, so that layout adds
// table values and never asks the device per character.
class UI_Print_Text_Style : public Qx_Text_Style {
public:
    UI_Print_Text_Style() = default;
    UI_Print_Text_Style(int points, std::uint32_t emphasis_bits) {
        font_size = points;
        emphasis = emphasis_bits;
    }

    // Makes the font of the style's size (points, -(points x dpiY / 72) rounded) and emphasis
    // in `face` (the context's face when empty), measures it with it selected and selects the
    // previous font back.
    void realize_font(gdi::Dc& dc, std::string_view face);

    const std::optional<gdi::Font>& font() const { return font_; }
    int line_height() const { return line_height_; }
    int width_of(unsigned char code) const { return widths_[code]; }
    // Sum of the widths of the text's bytes.
    int text_width(std::string_view text) const;

private:
    std::optional<gdi::Font> font_;
    int line_height_ = 0;
    std::array<int, 256> widths_{};
};
