/*
 * Draws and erases a dashed selection rectangle by inverting screen pixels. rubber_band_anchor
 * fixes one corner, rubber_band_stretch orders the sides around it, and rubber_band_toggle draws
 * the four edges and flips visible. A visible band must be hidden before it is stretched and shown
 * again afterwards, because erasing means drawing the same dashes at the same sides.
 */
#include "shell/Rubber_Band.h"

#include "platform/gdi/Dc.h"

#include <algorithm>

namespace {
constexpr int kDashesPerInch = 16;

void draw_horizontal_edge(gdi::Dc& dc, std::int32_t y, std::int32_t s, std::int32_t e) {
    for (const auto& [from, to] : rubber_band_dashes(s, e, dc.device_caps(gdi::LOGPIXELSX))) {
        dc.move_to(from, y);
        dc.line_to(to, y);
    }
}

void draw_vertical_edge(gdi::Dc& dc, std::int32_t x, std::int32_t s, std::int32_t e) {
    for (const auto& [from, to] : rubber_band_dashes(s, e, dc.device_caps(gdi::LOGPIXELSY))) {
        dc.move_to(x, from);
        dc.line_to(x, to);
    }
}

} // namespace

void rubber_band_clear(Rubber_Band& band) {
    band = Rubber_Band{};
}

void rubber_band_anchor(Rubber_Band& band, std::int32_t x, std::int32_t y) {
    band.left = band.anchor_x = x;
    band.top = band.anchor_y = y;
}

void rubber_band_stretch(Rubber_Band& band, std::int32_t x, std::int32_t y) {
    band.left = std::min(x, band.anchor_x);
    band.right = std::max(x, band.anchor_x);
    band.top = std::min(y, band.anchor_y);
    band.bottom = std::max(y, band.anchor_y);
}

std::vector<std::pair<std::int32_t, std::int32_t>>
rubber_band_dashes(std::int32_t s, std::int32_t e, int pixels_per_inch) {
    // At 96 pixels per inch d is 6, so an edge from 0 to 30 gives (0, 6) and (12, 18); the stretch
    // from 24 is dropped because it would end exactly at the far end. The minimum of 1 keeps the
    // loop advancing when the density is below 16.
    const std::int32_t d = std::max(1, pixels_per_inch / kDashesPerInch);
    const std::int32_t from = std::min(s, e);
    const std::int32_t to = std::max(s, e);
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    bool on = true;
    for (std::int32_t a = from; a + d < to; a += d) {
        if (on) {
            out.emplace_back(a, a + d);
        }
        on = !on;
    }
    return out;
}

void rubber_band_toggle(Rubber_Band& band, gdi::Dc& dc) {
    // The result is NOT (pen OR screen), which inverts only where the pen's bits are 0, so the
    // drawing depends on the pen already selected in dc.
    dc.set_rop2(gdi::R2_NOTMERGEPEN);
    draw_horizontal_edge(dc, band.top, band.left, band.right);
    draw_horizontal_edge(dc, band.bottom, band.left, band.right);
    draw_vertical_edge(dc, band.left, band.top, band.bottom);
    draw_vertical_edge(dc, band.right, band.top, band.bottom);
    dc.set_rop2(gdi::R2_COPYPEN);
    band.visible = !band.visible;
}

void rubber_band_show(Rubber_Band& band, gdi::Dc& dc) {
    if (!band.empty() && !band.visible) {
        rubber_band_toggle(band, dc);
    }
}

void rubber_band_hide(Rubber_Band& band, gdi::Dc& dc) {
    if (!band.empty() && band.visible) {
        rubber_band_toggle(band, dc);
    }
}
