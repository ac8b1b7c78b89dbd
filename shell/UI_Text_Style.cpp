/*
 * Realises a style's font on one device and measures the line height and character widths with it.
 */
#include "shell/UI_Text_Style.h"

#include "views/UI_Font_Maker.h"

#include <array>

void UI_Text_Style::realize_font(gdi::Dc& dc, std::string_view face) {
    font_ = create_style_font(dc, font_size, emphasis, face);
    // Both measurements below read the selected font, so the new one must be selected before them.
    const gdi::Font previous = dc.select_font(*font_);
    const std::array<int, Char_Width_Table::code_count> measured = dc.char_widths();
    std::array<std::int32_t, Char_Width_Table::code_count> widths{};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        widths[i] = measured[i];
    }
    char_widths_.set_widths(widths);
    const gdi::Text_Metric metrics = dc.text_metrics();
    line_height_ = metrics.height + metrics.external_leading + 1;
    dc.select_font(previous);
}
