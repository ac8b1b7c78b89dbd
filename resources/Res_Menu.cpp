#include "resources/Res_Menu.h"

#include <array>

namespace {

using res_accel::shift;
using res_accel::vk_f1;
constexpr unsigned vk_f2 = vk_f1 + 1;
constexpr unsigned vk_f3 = vk_f1 + 2;

// The main frame without a project. The File pop-up ends with Exit; the frame lists the
// recent projects above it.
constexpr std::array kNoProjectMenu = std::to_array<Res_Menu_Item>({
    {0, 0, "&File"},
    {1, 233, "&New", "Create a new project."},
    {1, 234, "&Open...\tF3", "Open an existing project."},
    {1, 0, nullptr},
    {1, 237, "E&xit\tAlt+F4", "Quit the program."},
    {0, 0, "&Help"},
    {1, 309, "&Help\tF1", "Help on the current task."},
    {1, 305, "Help &Contents\tShift+F1", "The table of contents of the help."},
    {1, 314, "Help &Search", "Search the help."},
    {1, 0, nullptr},
    {1, 310, "&About...", "Program version and copyright."},
});

// The main frame with a project open.
constexpr std::array kProjectMenu = std::to_array<Res_Menu_Item>({
    {0, 0, "&File"},
    {1, 233, "&New", "Create a new project."},
    {1, 234, "&Open...\tF3", "Open an existing project."},
    {1, 232, "&Close", "Close the project."},
    {1, 235, "&Save\tF2", "Save the project."},
    {1, 236, "Save &As...\tShift+F2", "Save the project under a new name."},
    {1, 0, nullptr},
    {1, 237, "E&xit\tAlt+F4", "Quit the program."},
    {0, 0, "&Window"},
    {1, 24361, "&Cascade", "Arrange the windows overlapped."},
    {1, 24362, "Tile &Vertical", "Arrange the windows side by side."},
    {1, 24363, "Tile &Horizontal", "Arrange the windows one above the other."},
    {1, 24365, "Close &All", "Close all windows."},
    {0, 0, "&Help"},
    {1, 309, "&Help\tF1", "Help on the current task."},
    {1, 305, "Help &Contents\tShift+F1", "The table of contents of the help."},
    {1, 314, "Help &Search", "Search the help."},
    {1, 0, nullptr},
    {1, 310, "&About...", "Program version and copyright."},
});

constexpr std::array kNoProjectKeys = std::to_array<Res_Accel>({
    {vk_f1, 0, 309},
    {vk_f1, shift, 305},
    {vk_f3, 0, 234},
});

constexpr std::array kProjectKeys = std::to_array<Res_Accel>({
    {vk_f1, 0, 309},
    {vk_f1, shift, 305},
    {vk_f2, 0, 235},
    {vk_f2, shift, 236},
    {vk_f3, 0, 234},
});

// Menus, accelerator tables and images join these tables as their windows arrive (ids
// ascending).
constexpr std::array kMenus = std::to_array<Res_Menu>({
    {1000, kNoProjectMenu},
    {1001, kProjectMenu},
});
constexpr std::array kAccels = std::to_array<Res_Accel_Table>({
    {1005, kNoProjectKeys},
    {1006, kProjectKeys},
});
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
