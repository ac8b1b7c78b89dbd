#pragma once

#include "options/UI_Nodelist_Options.h"

#include <cstddef>

// The node-list options the program uses. Block (46 bytes, stream "UI3_Nodelist_Options"):
// the generic 45 bytes and the alphabetical-order flag.
class UI3_Nodelist_Options : public UI_Nodelist_Options {
public:
    static constexpr std::size_t block_size = generic_block_size + 1;

    const char* class_name() const override { return "UI3_Nodelist_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    bool sort_alphabetical = false; // false: precedence order
};
