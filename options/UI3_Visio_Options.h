#pragma once

#include "options/UI_Options_Base.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Visio import and export options. Block (2152 bytes, stream "UI3_Visio_Options"), in an order
// of its own: export file, generation target (text[256] each), save mode i32, import file,
// import map file, stencil file, export map file (text[256] each), the twelve master names
// (text[51] each, in element-kind slot order). The two document indexes are not stored.
class UI3_Visio_Options : public UI_Options_Base {
public:
    static constexpr std::size_t path_width = 256;
    static constexpr std::size_t master_width = 51;
    static constexpr int kind_count = 12;
    static constexpr std::size_t block_size = 6 * path_width + 4 + kind_count * master_width;

    // The element kinds in slot order, and the master each maps to by default.
    static constexpr std::array<const char*, kind_count> element_kinds = {
        "UOB Use",
        "Junction Sync And",
        "Junction Async And",
        "Junction Sync Or",
        "Junction Async Or",
        "Junction Xor",
        "Referent Info or GoTo",
        "Referent Call-And-Wait",
        "Referent Call-And-Continue",
        "State Use",
        "Process Flow Link",
        "OSTN Transition Arc"};
    static constexpr std::array<const char*, kind_count> default_masters = {
        "Process",         "JunctionSyncAnd", "JunctionAsyncAnd", "JunctionSyncOr",
        "JunctionAsyncOr", "JunctionXor",     "Referent",         "CallAndWait",
        "CallAndContinue", "State",           "Connector",        "Connector"};

    // How generated drawings are saved (and what generation_target names).
    enum Save_Mode : std::int32_t {
        one_document,   // a ".vsd" file receiving every diagram
        diagram_name,   // folder; a file per diagram named after it
        prefix_and_hex, // folder; a file per diagram named from a prefix and its id
        visio_name,     // folder; a file per diagram named by Visio
        do_not_save
    };

    UI3_Visio_Options();

    const char* class_name() const override { return "UI3_Visio_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    std::string export_file;
    std::string import_file;
    std::string generation_target;
    std::string stencil_file;
    // During a generation run only: the stencil's and the shared target's index among Visio's
    // open documents, -1 while not open or created.
    std::int32_t stencil_document_index = -1;
    std::int32_t target_document_index = -1;
    std::int32_t save_mode = diagram_name;
    std::string import_map_file;
    std::string export_map_file;
    std::array<std::string, kind_count> master_names;
};
