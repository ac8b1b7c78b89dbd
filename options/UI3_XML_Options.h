#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The folder and file name of XML generation. Block (307 bytes, stream "UI3_XML_Options"):
// target path text[256], file name text[51].
class UI3_XML_Options : public UI_Options_Base {
public:
    static constexpr std::size_t path_width = 256;
    static constexpr std::size_t name_width = 51;
    static constexpr std::size_t block_size = path_width + name_width;

    const char* class_name() const override { return "UI3_XML_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    std::string target_path;
    std::string file_name; // without ".xml"
    // Copied from the user options before a run; never stored.
    bool check_special_characters = false;
};
