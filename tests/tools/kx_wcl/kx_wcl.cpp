// kx_wcl IN FLOW OUT [TARGET]
//
// Writes the WITNESS command file of one process flow: IN is a project file or a neutral text
// file (told apart by the first line, as kx_text does), FLOW the name of a process flow in it,
// OUT the file to write (lines ended by LF). TARGET is the generator's target code, 0 (WITNESS
// 6.1), 1 (7 and 8) or 2 (9 and 2000/2001); without it the simulation option's default is
// taken. No window is opened. Exit status: 0 when the file was written; the project's status
// for a file that cannot be read; 5 when OUT cannot be written; 7 when a count of the model was
// refused (the program's own message, naming the item, on standard error); the tool's own
// codes below.
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "simulation/witness/Sim_File_Struct.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int exit_usage = 64;
constexpr int exit_no_such_flow = 66;
constexpr int status_path_invalid = 3;

constexpr std::string_view text_headers[] = {"Tellum Neutral Text", "Qx3 Dump Text"};

bool is_neutral_text(const std::string& path, bool& readable) {
    std::ifstream in(path, std::ios::binary);
    readable = in.good();
    std::string first;
    std::getline(in, first);
    for (std::string_view header : text_headers) {
        if (std::string_view(first).substr(0, header.size()) == header) {
            return true;
        }
    }
    return false;
}

int report(int status, std::string_view what, const std::string& path) {
    if (status != 0) {
        std::cerr << "kx_wcl: " << what << " " << path << ": " << error_code_text(status) << '\n';
    }
    return status;
}

int read_input(Qx3_Project& project, const std::string& path) {
    bool readable = false;
    const bool text = is_neutral_text(path, readable);
    if (!readable) {
        return status_path_invalid;
    }
    if (!text) {
        return status_code(project.open_file(path));
    }
    std::ifstream in(path, std::ios::binary);
    Qx_Job_Status status;
    Qx3_Import_Info session;
    Qx3_Import_Qx3 reader(project, in, status, session);
    (void)reader.run();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: kx_wcl IN FLOW OUT [TARGET]\n";
        return exit_usage;
    }
    const std::string in_path = argv[1];
    const std::string flow_name = argv[2];
    const std::string out_path = argv[3];
    std::int32_t target = witness_version_code(user_options().sim_options().witness_version);
    if (argc == 5) {
        const std::string_view code = argv[4];
        if (code != "0" && code != "1" && code != "2") {
            std::cerr << "kx_wcl: TARGET is 0, 1 or 2\n";
            return exit_usage;
        }
        target = code[0] - '0';
    }
    Qx_Status made_status = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> project = make_idef3_project(made_status);
    const int status = status_code(made_status);
    if (project == nullptr || status != 0) {
        return report(status != 0 ? status : status_path_invalid, "cannot make a project for",
                      in_path);
    }
    if (const int read = read_input(*project, in_path); read != 0) {
        return report(read, "cannot read", in_path);
    }
    auto flows = project->list_all_process_flows();
    Qx3_Process_Flow* flow = nullptr;
    for (int i = 0; flows && i < flows->count() && flow == nullptr; ++i) {
        if (flows->item_at(i)->name_text() == flow_name) {
            flow = flows->item_at(i);
        }
    }
    if (flow == nullptr) {
        std::cerr << "kx_wcl: " << in_path << " has no process flow named " << flow_name << '\n';
        return exit_no_such_flow;
    }
    W_TList<Sim_File_Struct> files(true);
    files.append(new Sim_File_Struct(flow, out_path, 1));
    Qx_Job_Status job;
    std::string refusal;
    const int written = run_sim_generators(
        files, job, "", target, user_options().sim_options().entities_as_icons, false, &refusal);
    if (written == sim_files::refused) {
        std::cerr << "kx_wcl: " << in_path << ": " << refusal << '\n';
        return written;
    }
    return report(written, "cannot write", out_path);
}
