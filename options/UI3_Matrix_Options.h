#pragma once

#include "options/UI_Matrix_Options.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The matrix options the program uses. Block (86 bytes, stream "UI3_Matrix_Options"): the
// generic 46 bytes, then the ten colour-coding colours as i32 values 0x00BBGGRR.
class UI3_Matrix_Options : public UI_Matrix_Options {
public:
    static constexpr int code_color_count = 10;
    static constexpr std::size_t block_size = generic_block_size + code_color_count * 4;

    // Default process, location process, queue process, conflict process, entity, location,
    // queue, resource, transport and logical colours.
    static constexpr std::array<std::int32_t, code_color_count> default_code_colors = {
        0x000000, 0x009600, 0x960000, 0x000096, 0x009696,
        0x009600, 0x960000, 0x960096, 0x969600, 0xC80064};

    const char* class_name() const override { return "UI3_Matrix_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    std::array<std::int32_t, code_color_count> code_colors = default_code_colors;
};
