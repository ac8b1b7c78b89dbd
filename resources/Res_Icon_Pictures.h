#pragma once

#include <cstdint>
#include <optional>

// Icon resources the program draws from a description instead of reading a file: the
// pictures under which elements and objects appear in a generated simulation model. Each is
// a symbol in a colour with its icon number written across it, so that pictures of the
// same shape stay apart.
enum class Res_Icon_Shape { box, circle, triangle, diamond, hexagon, cross, arrow, star };
inline constexpr int res_icon_shape_count = 8;

struct Res_Icon_Picture {
    int id;
    Res_Icon_Shape shape;
    std::uint32_t fill; // 0x00BBGGRR
    // The number a simulation record stores for this picture.
    int number;
};

// The simulation icons: ids 1480 to 1498, 1500 to 1553 and 1559 to 1692.
inline constexpr int res_first_sim_icon = 1480;
inline constexpr int res_last_sim_icon = 1692;

// The description of icon resource id; none when the program has no such icon.
std::optional<Res_Icon_Picture> find_icon_picture(int id);
