/*
 * Plans and writes the output files of a WITNESS export. Records pair a file path with a diagram;
 * build_sim_file_list makes one for each diagram below a given one, keeping the paths distinct
 * within the list and from the taken names passed in. The finished list then feeds two independent
 * consumers: write_sim_name_map, which tells a reader which diagram went into which file, and
 * run_sim_generators, which runs one generator per record and returns at the first stop, refusal
 * or file error.
 */
#include "simulation/witness/Sim_File_Struct.h"

#include "idef3/Duplicate_PFlow.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "platform/common/Ascii_Case.h"
#include "platform/common/Staged_File.h"
#include "simulation/witness/Qx3_Dump_Witness.h"
#include "simulation/witness/Witness_File.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t diagram_name_part = 8;
constexpr const char* sub_extension = ".SUB";

// Works on plain ASCII ranges, so the result does not depend on the locale and other bytes pass
// through unchanged.
char upper_ascii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool is_ascii_alnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Paths are compared without case because two names differing only in case are one file on a file
// system that ignores case. A null list holds no names.
bool name_taken(const W_TList<Sim_File_Struct>* list, const std::string& name) {
    if (list == nullptr) {
        return false;
    }
    for (W_TList_Iterator<Sim_File_Struct> it(*list); Sim_File_Struct* file = it.next_item();) {
        if (ascii::equal(file->name, name)) {
            return true;
        }
    }
    return false;
}

// Cuts first and replaces afterwards, so the part never exceeds 8 characters: "Paint #1 line" is
// cut to "Paint #1" and becomes "PAINT__1". An empty diagram name gives an empty part.
std::string name_part(const Qx3_Process_Flow& flow) {
    std::string part = flow.name_text().substr(0, diagram_name_part);
    for (char& c : part) {
        c = is_ascii_alnum(c) ? upper_ascii(c) : '_';
    }
    return part;
}

void add_distinct_sim_file(W_TList<Sim_File_Struct>& list, Qx3_Process_Flow& flow,
                           std::string_view folder, const W_TList<Sim_File_Struct>* taken_names);

} // namespace

Sim_File_Struct::Sim_File_Struct(Qx3_Process_Flow* source, std::string_view path, std::int32_t main)
    : name(path), is_main_file(main) {
    // A null source leaves flow null; such a record still appears in the name map, without a
    // diagram line, but run_sim_generators skips it.
    if (source != nullptr) {
        flow = source->project()->load_process_flow(source->id());
    }
}

// Defined here because the header only forward-declares Qx3_Process_Flow, while releasing the
// reference may need the complete type.
Sim_File_Struct::~Sim_File_Struct() = default;

std::int32_t witness_version_code(std::int32_t witness_version) {
    switch (witness_version) {
    case 1:
    case 2:
        return Qx3_Dump_Witness::witness_7;
    case 3:
        return Qx3_Dump_Witness::witness_9;
    default:
        return Qx3_Dump_Witness::witness_6;
    }
}

std::string sub_file_name(const Qx3_Process_Flow& flow, std::string_view folder) {
    return std::string(folder) + name_part(flow) + sub_extension;
}

namespace {

// A number replaces the last characters of a name part that an earlier file already has.
void add_distinct_sim_file(W_TList<Sim_File_Struct>& list, Qx3_Process_Flow& flow,
                           std::string_view folder, const W_TList<Sim_File_Struct>* taken_names) {
    const std::string part = name_part(flow);
    std::string name = std::string(folder) + part + sub_extension;
    // Numbering starts at 2, and the kept part shrinks as the digits grow: PAINT___ becomes
    // PAINT__2, later PAINT_10. A short part keeps all its characters, so AB becomes AB2.
    for (int number = 2; name_taken(&list, name) || name_taken(taken_names, name); ++number) {
        const std::string digits = std::to_string(number);
        const std::size_t keep = std::min(part.size(), diagram_name_part - digits.size());
        name = std::string(folder) + part.substr(0, keep) + digits + sub_extension;
    }
    auto record = std::make_unique<Sim_File_Struct>(&flow, name, 0);
    // The count shows whether append took the record. Only then is the pointer released to the
    // list; otherwise the unique_ptr still deletes it.
    const int before = list.count();
    list.append(record.get());
    if (list.count() != before) {
        (void)record.release();
    }
}

} // namespace

void add_sim_file(W_TList<Sim_File_Struct>& list, Qx3_Process_Flow& flow, std::string_view folder) {
    add_distinct_sim_file(list, flow, folder, nullptr);
}

std::unique_ptr<W_TList<Sim_File_Struct>>
build_sim_file_list(Qx3_Process_Flow& flow, std::string_view folder,
                    const W_TList<Sim_File_Struct>* taken_names) {
    auto list = std::make_unique<W_TList<Sim_File_Struct>>(true);
    auto flows = list_decomposition_flows(flow);
    for (Qx3_Process_Flow* below : list_entries(*flows)) {
        add_distinct_sim_file(*list, *below, folder, taken_names);
    }
    return list;
}

bool write_sim_name_map(const W_TList<Sim_File_Struct>& list, std::string_view path) {
    std::ostringstream out;
    for (W_TList_Iterator<Sim_File_Struct> it(list); Sim_File_Struct* file = it.next_item();) {
        if (file->flow) {
            out << file->flow->name_text() << ":\n";
        }
        out << '\t' << file->name << "\n\n";
    }
    // The whole map is built in memory first, so the target file is touched only once the text is
    // complete.
    return write_file_replacing(path, out.view()) == 0;
}

int run_sim_generators(const W_TList<Sim_File_Struct>& list, Qx_Job_Status& status,
                       std::string_view install_folder, std::int32_t version_code,
                       std::int32_t entity_display, bool expand, std::string* refusal) {
    for (W_TList_Iterator<Sim_File_Struct> it(list); Sim_File_Struct* file = it.next_item();) {
        if (!file->flow) {
            continue;
        }
        if (status.abort != 0) {
            return sim_files::stopped;
        }
        Qx3_Project& project = *file->flow->project();
        // Stays empty without expand, and the generator then reads the record's own diagram.
        Qx_Ref<Qx3_Process_Flow> copy;
        // The copy's elements that stand for elements of the flow: their work ids, which the
        // generator reads, last only while they are held.
        std::vector<Qx_Ref<Qx3_Linkable>> stand_ins;
        if (expand) {
            copy = duplicate_pflow_as_sim_model(*file->flow, status, &stand_ins);
            if (!copy) {
                return status.abort != 0 ? sim_files::stopped : sim_files::file_error;
            }
        }
        Witness_File out(file->name);
        std::string refused;
        // The generator lives only inside this block, so it is gone before the copy it reads is
        // deleted. When the file did not open, the copy is still deleted below before the error is
        // returned.
        if (out.is_open()) {
            Qx3_Dump_Witness generator(copy ? *copy : *file->flow, out.stream(), status,
                                       file->is_main_file, install_folder, version_code,
                                       entity_display);
            (void)generator.run();
            refused = generator.refusal();
        }
        if (copy) {
            (void)project.delete_component(copy.get()); // best effort: the rest goes on
            copy.reset();
        }
        stand_ins.clear();
        // The file is abandoned unclosed: its new text goes, an earlier file stays as it was.
        if (!refused.empty()) {
            if (refusal != nullptr) {
                *refusal = std::move(refused);
            }
            return sim_files::refused;
        }
        // The file counts as written only once close succeeds; a failure ends the run with the
        // later records untouched.
        if (!out.is_open() || !out.close()) {
            return sim_files::file_error;
        }
    }
    return sim_files::all_written;
}
