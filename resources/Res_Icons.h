#pragma once

#include <cstdint>
#include <span>
#include <string>

// The picture of a toolbar button: an SVG file drawn for this program on a 16 x 16 grid
// (one line style and palette; lines sit on the pixel grid, so the picture is sharp at
// 16 and at 32 pixels), and, where the desktop's icon theme has the same standard picture,
// the theme's name for it. The theme's picture is used when the theme has one; the file is
// the fallback.
struct Res_Toolbar_Icon {
    std::int32_t command;   // the button's command id
    const char* file;       // relative to the resource folder
    const char* theme_name; // null: the theme has no standard picture for this command
};

// The icon of a toolbar command; null when there is none.
const Res_Toolbar_Icon* find_toolbar_icon(std::int32_t command);

// Every toolbar icon in ascending command order.
std::span<const Res_Toolbar_Icon> all_toolbar_icons();

// The full path of an icon's file: <resource folder>/<file>.
std::string res_icon_path(const Res_Toolbar_Icon& icon);
