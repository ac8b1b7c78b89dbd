/*
 * Measures text by arithmetic on the font description instead of a real font, answers device
 * questions from a plain structure, and can write the whole drawing state into its display list.
 * Text extents and character widths both come from text_metrics, which keeps the last result of
 * fixed_metrics, so all measurements agree with each other.
 */
#include "platform/gdi/Record_Dc.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {
namespace {

constexpr int default_char_height = 12;
constexpr double mm_per_inch = 25.4;

// A height of -12 gives 12; a cell height of 20 gives 20 - 20 / 5 = 16.
int char_height_of(const Log_Font& font) {
    if (font.height < 0) {
        return -font.height;
    }
    if (font.height > 0) {
        return font.height - font.height / 5;
    }
    return default_char_height;
}

// Truncates: 1024 pixels at 96 dpi are 270.9 mm and answer 270. A dpi of 0 answers 0 instead of
// dividing by it.
int derive_mm(int pixels, int dpi) {
    return dpi > 0 ? static_cast<int>(pixels * mm_per_inch / dpi) : 0;
}

} // namespace

int device_caps_value(const Device_Caps& caps, int index) {
    switch (index) {
    case LOGPIXELSX:
        return caps.dpi_x;
    case LOGPIXELSY:
        return caps.dpi_y;
    case HORZRES:
        return caps.width;
    case VERTRES:
        return caps.height;
    case HORZSIZE:
        return caps.width_mm > 0 ? caps.width_mm : derive_mm(caps.width, caps.dpi_x);
    case VERTSIZE:
        return caps.height_mm > 0 ? caps.height_mm : derive_mm(caps.height, caps.dpi_y);
    default:
        return 0;
    }
}

Record_Dc::Record_Dc(Device_Caps caps) : caps_(caps) {
    set_recording(true);
}

// For height -12: c is 12, internal leading 3, height 15, ascent 12, descent 3 and width 6. The
// descent is the remainder, so ascent and descent add up to the height whatever the rounding.
Text_Metric Record_Dc::fixed_metrics(const Log_Font& font) {
    const int c = std::max(1, char_height_of(font));
    Text_Metric tm;
    tm.internal_leading = c / 4;
    tm.height = c + tm.internal_leading;
    tm.ascent = tm.height * 4 / 5;
    tm.descent = tm.height - tm.ascent;
    tm.external_leading = 0;
    tm.ave_char_width = std::max(1, c / 2);
    tm.max_char_width = tm.ave_char_width;
    tm.weight = font.weight == 0 ? FW_NORMAL : font.weight;
    tm.italic = font.italic;
    return tm;
}

// The mapping goes first because the clip and the current position are given in its units. The
// window extent precedes the viewport extent, as the isotropic mode of GDI requires. A clip is
// recorded only when one is set.
void Record_Dc::record_state() {
    const Dc_State s = state();
    // Each setter records itself; the values are the ones already in place.
    set_map_mode(s.map_mode);
    set_window_ext(s.window_ext.cx, s.window_ext.cy);
    set_viewport_ext(s.viewport_ext.cx, s.viewport_ext.cy);
    set_window_org(s.window_org.x, s.window_org.y);
    set_viewport_org(s.viewport_org.x, s.viewport_org.y);
    select_pen(s.pen);
    select_brush(s.brush);
    select_font(s.font);
    set_text_color(s.text_color);
    set_bk_color(s.bk_color);
    set_bk_mode(s.bk_mode);
    set_text_align(s.text_align);
    set_rop2(s.rop2);
    if (s.has_clip) {
        select_clip_rect(s.clip);
    }
    move_to(s.current.x, s.current.y);
}

Text_Metric Record_Dc::text_metrics() const {
    const Log_Font& log = font().log;
    if (!has_metrics_ || log.height != metrics_font_.height || log.weight != metrics_font_.weight ||
        log.italic != metrics_font_.italic) {
        metrics_ = fixed_metrics(log);
        metrics_font_ = log;
        has_metrics_ = true;
    }
    return metrics_;
}

// Five characters of width 6 measure 30; an empty text has width 0 but the full line height.
Size Record_Dc::text_extent(std::string_view text) const {
    const Text_Metric tm = text_metrics();
    return {static_cast<int>(text.size()) * tm.ave_char_width, tm.height};
}

std::array<int, 256> Record_Dc::char_widths() const {
    std::array<int, 256> widths{};
    widths.fill(text_metrics().ave_char_width);
    return widths;
}

int Record_Dc::device_caps(int index) const {
    return device_caps_value(caps_, index);
}

} // namespace gdi
