/*
 * Measures a style's font on a device once and keeps the results, so text widths can then be
 * summed without the device.
 */
#include "reports/UI_Print_Text_Style.h"

void UI_Print_Text_Style::realize_font(gdi::Dc& dc, std::string_view face) {
    gdi::Font font;
    font.log.height = gdi::font_height_from_points(font_size, dc.device_caps(gdi::LOGPIXELSY));
    if (font.log.height == 0) {
        font.log.height = -1; // 0 would ask the device for its default size
    }
    font.log.weight = (emphasis & bold) != 0 ? gdi::FW_BOLD : gdi::FW_NORMAL;
    font.log.italic = (emphasis & italic) != 0;
    font.log.underline = (emphasis & underline) != 0;
    font.log.set_face(face.empty() ? std::string_view(dc.text_face()) : face);
    // The context reports the widths and metrics of its selected font, so the new font is selected
    // while they are read.
    const gdi::Font previous = dc.select_font(font);
    widths_ = dc.char_widths();
    const gdi::Text_Metric metrics = dc.text_metrics();
    line_height_ = metrics.height + metrics.external_leading + 1;
    dc.select_font(previous);
    font_ = font;
}

int UI_Print_Text_Style::text_width(std::string_view text) const {
    int width = 0;
    for (const char c : text) {
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        width += widths_[static_cast<unsigned char>(c)];
    }
    return width;
}
