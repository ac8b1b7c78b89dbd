#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

// How printed text looks. Block (140 bytes): kit-form flag, font size i32, font face
// text[33], header text[51], footer text[51]. In header and footer the print formatter puts
// the project name for "&n", the date for "&d" and the page number for "&p".
class UI_Print_Text_Options : public UI_Options_Base {
public:
    static constexpr std::size_t font_name_width = 33;
    static constexpr std::size_t page_text_width = 51;
    static constexpr std::size_t block_size = 1 + 4 + font_name_width + 2 * page_text_width;

    UI_Print_Text_Options();

    const char* class_name() const override { return "UI_Print_Text_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    bool inside_kit_form = false;
    std::int32_t font_size = 10;
    std::string font_name;
    std::string header_text;
    std::string footer_text;
};
