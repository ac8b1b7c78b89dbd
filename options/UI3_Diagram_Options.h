#pragma once

#include "options/UI_Diagram_Options.h"

#include <cstddef>
#include <cstdint>

// The diagram options the program uses. Block (456 bytes, stream "UI3_Diagram_Options"): the
// generic 436 bytes, eight flags in member order, then process numbering, new-item mode and
// decomposition print order (i32).
class UI3_Diagram_Options : public UI_Diagram_Options {
public:
    static constexpr std::size_t block_size = generic_block_size + 8 + 3 * 4;

    const char* class_name() const override { return "UI3_Diagram_Options"; }
    bool is_a(std::string_view name) const override {
        return name == "UI3_Diagram_Options" || name == "UI_Diagram_Options";
    }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    bool presentation_mode = false;
    bool show_unconnected = false; // the diagram windows show their unconnected elements
    bool swim_lanes = true;
    bool show_link_ids = true;
    bool replace_marked_with_decomps = true;
    bool stack_ostn_referents = true;
    bool clipboard_one_page = true; // false: multi-page
    bool clipboard_metric = true;   // false: one to one
    // 1 enhanced (process.use), 0 standard (parent.decomposition.process), 2 no numbers.
    std::int32_t process_numbering = 1;
    // Item added in presentation mode: 0 redraw the whole diagram, 1 new items to the bottom.
    std::int32_t new_item_mode = 0;
    std::int32_t decomp_print_order = 0; // 0 alphabetical, 1 precedence
};
