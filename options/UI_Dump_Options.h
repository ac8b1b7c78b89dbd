#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>

class Option_Block_Reader;
class Option_Block_Writer;

// Options of the text export and import. Its 27 bytes open the block of the record the
// program uses (UI3_Dump_Options): dump pools i32, output format i32, dump scope i32, filter
// flag, save-as-project flag, name and id conflict modes i32, input format i32, save-file flag.
class UI_Dump_Options : public UI_Options_Base {
public:
    static constexpr std::size_t generic_block_size = 27;

    std::int32_t dump_pools = -1; // every pool
    // 1 Qx0 Win text, 2 Brivon text, 3 Tellum text, 4 Dravik text, 5 Qx0 DOS text; other
    // values: the export's own default.
    std::int32_t output_format = 0;
    // 1 entire project, 10 selected pools, 11 active diagram, 12 with its decompositions,
    // 13 entire active hierarchy.
    std::int32_t dump_scope = 1;
    bool filter_pools = false;
    bool save_as_project_file = false;
    std::int32_t name_conflict_mode = 0; // 0 rename, 1 combine, 2 ignore, 3 display
    std::int32_t id_conflict_mode = 0;   // 0 renumber, 1 display
    std::int32_t input_format = 0;
    bool from_save_file = false;

protected:
    UI_Dump_Options() = default;
    UI_Dump_Options(const UI_Dump_Options&) = default;
    UI_Dump_Options& operator=(const UI_Dump_Options&) = default;

    void write_generic(Option_Block_Writer& out) const;
    void read_generic(Option_Block_Reader& in);
};
