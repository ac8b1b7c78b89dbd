#include "shell/Rubber_Band.h"

#include <algorithm>

namespace {
constexpr int kDashesPerInch = 16;
}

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
