#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The default directory of attached files. Block (51 bytes): the directory as text[51].
class UI_Attach_Options : public UI_Options_Base {
public:
    static constexpr std::size_t block_size = 51;

    const char* class_name() const override { return "UI_Attach_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    std::string default_directory;
};
