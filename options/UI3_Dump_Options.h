#pragma once

#include "options/UI_Dump_Options.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Text export and import options. Block (80 bytes, stream "UI3_Dump_Options"): the generic
// 27 bytes, then the selected-diagram flag, the append flag and the rename text[51].
class UI3_Dump_Options : public UI_Dump_Options {
public:
    static constexpr std::size_t rename_text_width = 51;
    static constexpr std::size_t block_size = generic_block_size + 2 + rename_text_width;

    UI3_Dump_Options();

    const char* class_name() const override { return "UI3_Dump_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    bool import_selected_diagram = false; // only the selected diagram and its decompositions
    bool rename_by_appending = true;      // false: rename_text goes in front
    std::string rename_text;              // added to the names of renamed incoming items
};
