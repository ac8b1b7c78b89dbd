#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Option_Block_Reader;
class Option_Block_Writer;

// The process-by-object matrix window and its printing. Its 46 bytes open the block of
// UI3_Matrix_Options: kit-form flag, font size, side and top label widths (i32, the font size
// first although the record keeps it last), font face text[33].
class UI_Matrix_Options : public UI_Options_Base {
public:
    static constexpr std::size_t font_name_width = 33;
    static constexpr std::size_t generic_block_size = 1 + 3 * 4 + font_name_width;

    UI_Matrix_Options();

    bool print_inside_kit_form = false;
    std::int32_t side_label_chars = 18; // the dialog accepts 3 to 75
    std::int32_t top_label_chars = 18;
    std::int32_t font_size = 10;
    std::string font_name;

protected:
    UI_Matrix_Options(const UI_Matrix_Options&) = default;
    UI_Matrix_Options& operator=(const UI_Matrix_Options&) = default;

    void write_generic(Option_Block_Writer& out) const;
    void read_generic(Option_Block_Reader& in);
};
