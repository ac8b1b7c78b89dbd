#pragma once

#include "model/Qx_Font_Info.h"
#include "model/W_TList.h"

#include <cstdint>
#include <string_view>

// Device units of a diagram layout (screen pixels, y growing downwards).
struct W_Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct W_Point_Pair {
    W_Point from;
    W_Point to;
};

struct W_Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The drawing sink of one diagram scene: resolution, begin, shapes and texts, end. The caller
// fills font (the diagram's text font) before the scene begins. Of line attributes only the
// colour and the width count. Alignment codes: 1 left, 2 right, 8 centre.
class Qx_Graphics_Formatter {
public:
    Qx_Graphics_Formatter() = default;
    Qx_Graphics_Formatter(const Qx_Graphics_Formatter&) = delete;
    Qx_Graphics_Formatter& operator=(const Qx_Graphics_Formatter&) = delete;
    virtual ~Qx_Graphics_Formatter();

    // Dots per inch of the layout's device.
    virtual void set_resolution(std::int32_t horizontal, std::int32_t vertical) = 0;
    virtual void begin_scene() = 0;
    virtual void end_scene() = 0;
    virtual void draw_ellipse(const W_Rect& frame, const Qx_Line_Info& line) = 0;
    virtual void draw_segments(const W_TList<W_Point_Pair>& segments, const Qx_Line_Info& line) = 0;
    virtual void draw_polyline(const W_TList<W_Point>& points, const Qx_Line_Info& line) = 0;
    // font null: the scene's font.
    virtual void draw_text(std::string_view text, const W_Rect& frame, int alignment,
                           bool single_line, const Qx_Font_Info* font) = 0;
    // The frame of a box whose decomposition is the diagram decomposition_id.
    virtual void mark_decomposition(const W_Rect& frame, std::uint32_t decomposition_id) = 0;

    Qx_Font_Info font;
};
