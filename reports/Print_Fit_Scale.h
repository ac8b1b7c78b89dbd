#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <cstdint>

// How the diagram print display shrinks a diagram until it fits the page: mode 1 shrinks
// text one point per step from a starting size (and pulls coordinates in by as many character
// heights), mode 2 divides sizes and coordinates by a divisor; mode 0 changes nothing.
struct Print_Fit_Scale {
    static constexpr std::int32_t no_change = 0;
    static constexpr std::int32_t shrink_text = 1;
    static constexpr std::int32_t divide = 2;
    static constexpr int default_resolution = 300;
    static constexpr float min_pixels_per_point = 0.5F;
    static constexpr float min_character_height = 0.1F;

    std::int32_t mode = no_change;
    std::int32_t divisor = 1;
    std::int32_t font_size = 0;    // points reached by shrinking
    std::int32_t shrink_steps = 0; // points shrunk so far
    float pixels_per_point = 1.0F; // device resolution / 72, at least 0.5

    void init(int resolution);
    void set_resolution(int dots_per_inch);
    void start_shrink(std::int32_t size);
    std::int32_t adjust_size(std::int32_t size) const;
    void adjust_point(gdi::Point& point) const;
};
