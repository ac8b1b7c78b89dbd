#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The folder and file naming of SVG generation. Block (260 bytes, stream "UI3_SVG_Options"):
// target path text[256], naming mode i32.
class UI3_SVG_Options : public UI_Options_Base {
public:
    static constexpr std::size_t path_width = 256;
    static constexpr std::size_t block_size = path_width + 4;
    static constexpr std::int32_t name_by_diagram = 1;
    static constexpr std::int32_t name_by_prefix_and_id = 2;

    const char* class_name() const override { return "UI3_SVG_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    std::string target_path;
    std::int32_t naming_mode = name_by_diagram;
};
