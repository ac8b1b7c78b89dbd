#pragma once

#include <span>

// One line of a menu resource. Level 0 lines are the bar's pop-up titles; deeper levels
// nest under the nearest line of the level above. A null text is a separator; a command
// of 0 on a line with text opens a pop-up. The hint covers the status bar while the item
// is highlighted.
struct Res_Menu_Item {
    int level;
    unsigned command;
    const char* text;
    const char* hint = nullptr;
};

struct Res_Menu {
    int id;
    std::span<const Res_Menu_Item> items;
};

// Accelerator modifiers; the key is a Windows virtual-key code ('A'..'Z', '0'..'9', or
// one of the vk_ constants below).
namespace res_accel {
inline constexpr unsigned shift = 1U << 0;
inline constexpr unsigned control = 1U << 1;
inline constexpr unsigned alt = 1U << 2;
inline constexpr unsigned vk_return = 0x0D;
inline constexpr unsigned vk_prior = 0x21; // Page Up
inline constexpr unsigned vk_next = 0x22;  // Page Down
inline constexpr unsigned vk_home = 0x24;
inline constexpr unsigned vk_left = 0x25;
inline constexpr unsigned vk_up = 0x26;
inline constexpr unsigned vk_right = 0x27;
inline constexpr unsigned vk_down = 0x28;
inline constexpr unsigned vk_delete = 0x2E;
inline constexpr unsigned vk_insert = 0x2D;
inline constexpr unsigned vk_f1 = 0x70; // vk_f1 + n - 1 is Fn
} // namespace res_accel

struct Res_Accel {
    unsigned key;
    unsigned modifiers;
    unsigned command;
};

struct Res_Accel_Table {
    int id;
    std::span<const Res_Accel> keys;
};

// Cursors, bitmaps and icons are image files under the resource folder.
enum class Res_Image_Kind { cursor, bitmap, icon };

struct Res_Image {
    int id;
    Res_Image_Kind kind;
    const char* file; // relative to the resource folder
    int hot_x = 0;    // cursors only
    int hot_y = 0;
};

const Res_Menu* find_menu(int id);
const Res_Accel_Table* find_accelerators(int id);
const Res_Image* find_image(Res_Image_Kind kind, int id);
