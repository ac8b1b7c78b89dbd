#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Qx_Job_Status;
class Qx3_Process_Flow;

// One output file of a WITNESS export: its full path, the diagram written into it and whether
// it is the file the user chose. The record holds its own counted reference to the diagram,
// reloaded by id from the diagram's project (null when that load fails).
class Sim_File_Struct {
public:
    Sim_File_Struct(Qx3_Process_Flow* flow, std::string_view name, std::int32_t is_main_file);
    Sim_File_Struct(const Sim_File_Struct&) = delete;
    Sim_File_Struct& operator=(const Sim_File_Struct&) = delete;
    ~Sim_File_Struct();

    // The path is kept whole: a path cut short would name another file.
    std::string name;
    Qx_Ref<Qx3_Process_Flow> flow;
    std::int32_t is_main_file;
};

// Statuses of run_sim_generators.
namespace sim_files {
inline constexpr int all_written = 0;
// A file could not be opened (or its expanded copy made); the files before it stay written.
inline constexpr int file_error = 5;
// The job was stopped; the files before stay written, the others are not touched.
inline constexpr int stopped = 6;
// A count of the model was refused (its text says which); that file and the later ones are not
// written.
inline constexpr int refused = 7;
} // namespace sim_files

// The generator's target code of the option "Generate WCL for:": 0 (6.1) gives 0, 1 and 2
// (7, 8) give 1, 3 (9, 2000/2001) gives 2, anything else 0.
std::int32_t witness_version_code(std::int32_t witness_version);

// The per-diagram file name of flow: folder kept as given, then the first 8 characters of the
// diagram's name with each character other than an ASCII letter or digit as '_', upper-cased,
// and ".SUB".
std::string sub_file_name(const Qx3_Process_Flow& flow, std::string_view folder);

// Appends a record (main 0) for flow, named by sub_file_name; a name that an earlier record
// of list already has (case ignored) is made distinct by a number in place of its last
// characters (PAINT___.SUB, PAINT__2.SUB, ...).
void add_sim_file(W_TList<Sim_File_Struct>& list, Qx3_Process_Flow& flow, std::string_view folder);

// A record per flow below flow (depth first, flow itself not among them), named in folder;
// taken names lists records the new names must not repeat (the main file), may be null.
std::unique_ptr<W_TList<Sim_File_Struct>>
build_sim_file_list(Qx3_Process_Flow& flow, std::string_view folder,
                    const W_TList<Sim_File_Struct>* taken_names = nullptr);

// The name map: for each record, the diagram's name and ':' (records with a diagram), a TAB and
// the file name, an empty line. False when the file cannot be written.
[[nodiscard]] bool write_sim_name_map(const W_TList<Sim_File_Struct>& list, std::string_view path);

// Opens each record's file in turn and runs one generator on it (on a "Sim-Model" copy with
// the decompositions expanded when expand is set, deleted again afterwards). The job's stop is
// tested before each file. Answers a status of sim_files; with refused, refusal (when given)
// receives the text naming the item and its count.
[[nodiscard]] int run_sim_generators(const W_TList<Sim_File_Struct>& list, Qx_Job_Status& status,
                                     std::string_view install_folder, std::int32_t version_code,
                                     std::int32_t entity_display, bool expand,
                                     std::string* refusal = nullptr);
