#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The pool dialogs' list settings; the dialogs change the live record while they are open.
// Block (58 bytes): three flags, filter bits i32, creator filter text[51].
class UI_Pool_Options : public UI_Options_Base {
public:
    static constexpr std::size_t creator_width = 51;
    static constexpr std::size_t block_size = 3 + 4 + creator_width;

    // Bits of filter_flags.
    static constexpr std::int32_t show_used = 1;
    static constexpr std::int32_t show_unused = 2;
    static constexpr std::int32_t show_created_by = 4;

    const char* class_name() const override { return "UI_Pool_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    bool alphabetize = true;      // false: pool order
    bool exact_case_names = true; // duplicate-name test is case-sensitive
    bool filter_on = false;
    std::int32_t filter_flags = show_unused;
    std::string creator_filter;
};
