/*
 * Maps font sizes and points to their reduced values for the current mode. init or set_resolution
 * fixes the pixels per point, start_shrink enters text shrinking, and the adjust methods only read
 * the fields, which the caller advances between attempts.
 */
#include "reports/Print_Fit_Scale.h"

namespace {
constexpr long double kPointsPerInch = 72.0L;
} // namespace

void Print_Fit_Scale::init(int resolution) {
    set_resolution(resolution);
    font_size = 0;
    shrink_steps = 0;
    divisor = 1;
    mode = no_change;
}

void Print_Fit_Scale::set_resolution(int dots_per_inch) {
    pixels_per_point =
        static_cast<float>(static_cast<long double>(dots_per_inch) * (1.0L / kPointsPerInch));
    if (pixels_per_point < min_pixels_per_point) {
        pixels_per_point = min_pixels_per_point;
    }
}

void Print_Fit_Scale::start_shrink(std::int32_t size) {
    font_size = size;
    shrink_steps = 0;
    mode = shrink_text;
    divisor = 1;
}

// Larger sizes lose the steps but never drop below font_size: with font_size 10 and 3 steps, 20
// becomes 17, 12 becomes 10 and 8 stays.
std::int32_t Print_Fit_Scale::adjust_size(std::int32_t size) const {
    if (mode == shrink_text) {
        if (font_size + shrink_steps < size) {
            return size - shrink_steps;
        }
        return size > font_size ? font_size : size;
    }
    if (mode == divide && divisor != 0) {
        return size / divisor;
    }
    return size;
}

void Print_Fit_Scale::adjust_point(gdi::Point& point) const {
    if (mode == divide && divisor != 0) {
        point.x /= divisor;
        point.y /= divisor;
        return;
    }
    if (mode != shrink_text) {
        return;
    }
    float height = static_cast<float>(font_size) * pixels_per_point;
    // Keeps the division below away from zero when font_size is 0.
    if (height < min_character_height) {
        height = min_character_height;
    }
    const auto pull = [this, height](int v) {
        const float value = static_cast<float>(v);
        // At height 40 and 2 steps, 400 becomes 400 - 2 * 10 = 380.
        return static_cast<int>(value - static_cast<float>(shrink_steps) * (value / height));
    };
    point.x = pull(point.x);
    point.y = pull(point.y);
}
