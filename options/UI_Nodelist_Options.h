#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Option_Block_Reader;
class Option_Block_Writer;

// Node list and tree windows and their printing. Its 45 bytes open the block of
// UI3_Nodelist_Options: four flags, characters per node and font size (i32), font face
// text[33].
class UI_Nodelist_Options : public UI_Options_Base {
public:
    static constexpr std::size_t font_name_width = 33;
    static constexpr std::size_t generic_block_size = 4 + 2 * 4 + font_name_width;

    UI_Nodelist_Options();

    bool print_inside_kit_form = false;
    bool print_icons = true;
    bool print_triangles = false;
    bool display_icons = true;
    std::int32_t max_node_chars = 20; // the dialog accepts 5 to 255
    std::int32_t font_size = 10;
    std::string font_name;

protected:
    UI_Nodelist_Options(const UI_Nodelist_Options&) = default;
    UI_Nodelist_Options& operator=(const UI_Nodelist_Options&) = default;

    void write_generic(Option_Block_Writer& out) const;
    void read_generic(Option_Block_Reader& in);
};
