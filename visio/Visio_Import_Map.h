#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Qx_Op_Toolkit;
class UI3_Visio_Options;

// The in-memory map of one Visio import, and the map files that pair the masters of a stencil
// with the twelve IDEF3 element kinds.
//
// A map file is lines ended by CR LF: the option line ("Option: Visio_Import" or
// "Option: Visio_Export"), the stencil line ("Stencil: " and a path, or exactly
// "Stencil: Default(Kalvex.vss)" for the stencil in the program's folder), then one pair line
// per pairing: left text, map_separator, right text. An import map pairs master -> kind, an
// export map kind -> master. Lines hold at most map_line_limit characters; readers take LF or
// CR LF. Paths are opaque text: they are stored and handed on, never interpreted.
struct Visio_Import_Map {
    std::int32_t master_count = 0;
    std::vector<std::string> stencil_masters; // at most master_name_limit characters each
    std::int32_t unmapped_count = 0;
    std::vector<std::string> unmapped_names;
    std::int32_t pair_count = 0;
    std::vector<std::string> pair_lines; // at most map_line_limit characters each
};

inline constexpr std::size_t map_line_limit = 255;
inline constexpr std::size_t master_name_limit = 50;
inline constexpr std::string_view map_separator = "     <--->     ";
inline constexpr std::string_view import_option_line = "Option: Visio_Import";
inline constexpr std::string_view export_option_line = "Option: Visio_Export";
inline constexpr std::string_view default_stencil_line = "Stencil: Default(Kalvex.vss)";

enum class Map_Direction { import_map, export_map };

// Create or overwrite the file with the option line, "Stencil: " and the stencil text (at most
// 255 characters of it) and the pair lines in the given order. Nothing is checked. False when
// the file cannot be written; no message either way.
[[nodiscard]] bool write_import_map_file(const std::string& path, std::string_view stencil,
                                         std::span<const std::string> pair_lines);
[[nodiscard]] bool write_export_map_file(const std::string& path, std::string_view stencil,
                                         std::span<const std::string> pair_lines);

// Reads an import map: on success the options' stencil_file holds the stencil's path and the
// map the pair lines. A refused file shows its message (caption "Error", the file named on a
// line of its own) through the toolkit, leaves the map without pairs and stencil_file as it
// was, and answers false.
[[nodiscard]] bool read_import_map_file(const std::string& path, UI3_Visio_Options& options,
                                        Visio_Import_Map& map, Qx_Op_Toolkit& toolkit);
// Reads an export map into stencil_file and master_names. The master names are emptied first,
// also when the file is then refused; a later pair line for a kind overrides an earlier one.
[[nodiscard]] bool read_export_map_file(const std::string& path, UI3_Visio_Options& options,
                                        Qx_Op_Toolkit& toolkit);
// The quick reader: every line of the file that contains "<--->", up to the end or the first
// line over the line limit; no pairs for a missing file. No messages.
void read_import_pair_lines(const std::string& path, Visio_Import_Map& map);

// The twelve default pair lines, from "Process     <--->     UOB Use" to
// "Connector     <--->     OSTN Transition Arc".
void set_default_import_pairs(Visio_Import_Map& map);
void clear_master_names(UI3_Visio_Options& options);
// Puts the master into the slot of the first element kind, in slot order, that kind_text
// begins with; nothing when it begins with none.
void assign_master_to_kind(UI3_Visio_Options& options, std::string_view kind_text,
                           std::string_view master);
// "vornmap_import.txt" or "vornmap_export.txt" in the program's folder.
std::string default_map_file_path(Map_Direction direction);
// Options that record no stencil or no export map (a newcomer's) take the stencil and the
// export map that ship in the program's folder, where those files are; a recorded path stays,
// whether its file exists or not.
void start_from_shipped_files(UI3_Visio_Options& options);
