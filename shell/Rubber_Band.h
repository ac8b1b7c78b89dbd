#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace gdi {
class Dc;
}

// The rectangle a drag selection spans, in the display's logical coordinates (scroll
// offset included). Empty when it has no width or no height; visible while its dashes are
// on the screen.
struct Rubber_Band {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t anchor_x = 0;
    std::int32_t anchor_y = 0;
    bool visible = false;

    bool empty() const { return right == left || bottom == top; }
};

void rubber_band_clear(Rubber_Band& band);
void rubber_band_anchor(Rubber_Band& band, std::int32_t x, std::int32_t y);
// Spans the band between the anchor and (x, y) with left <= right and top <= bottom.
void rubber_band_stretch(Rubber_Band& band, std::int32_t x, std::int32_t y);

// The dashes of one edge from s to e (either order) at pixels_per_inch: dash length is a
// sixteenth of an inch, at least 1; dashes alternate with gaps and the last stretch shorter
// than a full dash is left out. Each pair is (start, end), the end not drawn.
std::vector<std::pair<std::int32_t, std::int32_t>>
rubber_band_dashes(std::int32_t s, std::int32_t e, int pixels_per_inch);

// Drawing on the window's context with inverting dashes (R2_NOTMERGEPEN), so that drawing the
// band twice restores the screen. Edges go top, bottom, left, right; horizontal dashes follow
// the device's horizontal pixels per inch, vertical ones its vertical. The raster operation is
// R2_COPYPEN afterwards.
void rubber_band_toggle(Rubber_Band& band, gdi::Dc& dc);
// Each draws only for a band that is not empty and not yet shown (or still shown, for hide).
void rubber_band_show(Rubber_Band& band, gdi::Dc& dc);
void rubber_band_hide(Rubber_Band& band, gdi::Dc& dc);
