/*
 * Supplies fixed system colours and stock pens, brushes and fonts, and handles font face names and
 * point sizes. The lookups build their result by value on each call, and an id they do not know
 * gets a default instead of an error.
 */
#include "platform/gdi/Gdi_Types.h"

#include <algorithm>
#include <cstring>

namespace gdi {

void Log_Font::set_face(std::string_view name) {
    // Clearing first removes the rest of a longer earlier name. Copying at most face_capacity - 1
    // characters cuts long names and keeps a place for the ending zero.
    face.fill('\0');
    const std::size_t n = std::min(name.size(), face_capacity - 1);
    std::memcpy(face.data(), name.data(), n);
}

std::string Log_Font::face_name() const {
    // The bounded search stops at the array's end even if no zero is found.
    return std::string(face.data(), strnlen(face.data(), face.size()));
}

Color_Ref get_sys_color(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
        return rgb(255, 255, 255);
    case COLOR_WINDOWFRAME:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
        return rgb(0, 0, 0);
    case COLOR_HIGHLIGHT:
        return rgb(0, 0, 128);
    case COLOR_BTNFACE:
        return rgb(192, 192, 192);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return rgb(128, 128, 128);
    default:
        return rgb(0, 0, 0);
    }
}

Pen stock_pen(int id) {
    switch (id) {
    case WHITE_PEN:
        return {PS_SOLID, 1, rgb(255, 255, 255)};
    case NULL_PEN:
        return {PS_NULL, 1, 0};
    default:
        return {PS_SOLID, 1, rgb(0, 0, 0)};
    }
}

Brush stock_brush(int id) {
    switch (id) {
    case LTGRAY_BRUSH:
        return {BS_SOLID, rgb(192, 192, 192)};
    case GRAY_BRUSH:
        return {BS_SOLID, rgb(128, 128, 128)};
    case DKGRAY_BRUSH:
        return {BS_SOLID, rgb(64, 64, 64)};
    case BLACK_BRUSH:
        return {BS_SOLID, rgb(0, 0, 0)};
    case NULL_BRUSH:
        return {BS_NULL, 0};
    default:
        return {BS_SOLID, rgb(255, 255, 255)};
    }
}

Font stock_font(int id) {
    Font font;
    switch (id) {
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT:
        font.log.height = -11;
        font.log.weight = FW_NORMAL;
        font.log.set_face("Arial");
        break;
    default: // SYSTEM_FONT
        // By GDI convention a positive height is the cell height, and a negative one, as above,
        // the character height.
        font.log.height = 16;
        font.log.weight = FW_BOLD;
        font.log.set_face("Arial");
        break;
    }
    return font;
}

int font_height_from_points(int points, int dpi) {
    const long long product = static_cast<long long>(points) * dpi;
    // A point is 1/72 inch, and 36 is half of that divisor, for rounding. 10 points at 96 dpi give
    // (960 + 36) / 72 = 13, returned as -13 to ask for character height.
    const long long rounded = (product >= 0 ? product + 36 : product - 36) / 72;
    return -static_cast<int>(rounded);
}

} // namespace gdi
