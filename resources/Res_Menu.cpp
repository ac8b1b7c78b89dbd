#include "resources/Res_Menu.h"

#include <array>

namespace {

// Menus, accelerator tables and images join these tables as their windows arrive.
constexpr std::array<Res_Menu, 0> kMenus{};
constexpr std::array<Res_Accel_Table, 0> kAccels{};
constexpr std::array<Res_Image, 0> kImages{};

} // namespace

const Res_Menu* find_menu(int id) {
    for (const Res_Menu& menu : kMenus) {
        if (menu.id == id) {
            return &menu;
        }
    }
    return nullptr;
}

const Res_Accel_Table* find_accelerators(int id) {
    for (const Res_Accel_Table& table : kAccels) {
        if (table.id == id) {
            return &table;
        }
    }
    return nullptr;
}

const Res_Image* find_image(Res_Image_Kind kind, int id) {
    for (const Res_Image& image : kImages) {
        if (image.kind == kind && image.id == id) {
            return &image;
        }
    }
    return nullptr;
}
