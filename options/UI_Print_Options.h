#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>

// What a printed or word-processor report holds. Block (20 bytes): five i32 in field order.
class UI_Print_Options : public UI_Options_Base {
public:
    static constexpr std::size_t block_size = 20;

    const char* class_name() const override { return "UI_Print_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    std::int32_t print_fields = 0;  // first bit mask of items to print
    std::int32_t print_details = 0; // second bit mask of items to print
    std::int32_t first_page_number = 1;
    // 1 entire project; 2, 3, 4 active process flow, with its decompositions, entire active
    // hierarchy; 5, 6, 7 the same for an OSTN.
    std::int32_t print_scope = 0;
    std::int32_t output_target = 0; // 0 printer, 1 word processor (RTF file), 2 HTML
};
