// kx_visio DRAWING OUT.TLM
//
// Imports DRAWING, a Visio XML drawing, into a new project as File > Import From > Visio 2000
// does with the default import map: the masters no pair names are left out (the unmapped
// masters dialog's OK), names that clash are renamed, and the project is written to OUT.TLM.
// No window is opened. Standard output: the rows of the import's results box, one a line
// ("<line>: <place>: <text>"), then how many process flows and OSTNs were made. Exit status:
// 0 when the drawing was imported; 1 when it was refused (the reason, naming the file and the
// place, on standard error); the project's status code when OUT.TLM cannot be written; 64 for
// a wrong command line.
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx_Text_Source.h"
#include "options/UI3_Visio_Options.h"
#include "visio/Qx3_VISIO_Import_Qx3.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Qx3_Vs_Doc.h"
#include "visio/Visio_Import_Map.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int exit_refused = 1;
constexpr int exit_usage = 64;
constexpr std::int32_t rename_incoming = 0;

std::string row_of(const Qx_Import_Msg& message) {
    std::string row = std::to_string(message.line_number) + ": ";
    if (!message.place.empty()) {
        row += message.place + ": ";
    }
    const char* text = Qx_Text_Codes::message_text(message.code());
    row += message.text.empty() && text != nullptr ? std::string(text) : message.text;
    return row;
}

template <class List> std::size_t count_of(const std::unique_ptr<List>& list) {
    return list == nullptr ? 0 : static_cast<std::size_t>(list->count());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kx_visio DRAWING OUT.TLM\n";
        return exit_usage;
    }
    UI3_Visio_Options options;
    options.import_file = argv[1];
    Visio_Import_Map map;
    set_default_import_pairs(map);
    int status = 0;
    std::string failure;
    count_unmapped_masters(options, map, status, failure);
    Qx3_Vs_Doc doc;
    if (status != 0 || read_visio_document(options, map, doc, failure) != 0) {
        std::cerr << "kx_visio: " << failure << '\n';
        return exit_refused;
    }
    Qx_Status made_status = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> project = make_idef3_project(made_status);
    if (project == nullptr || !succeeded(made_status)) {
        std::cerr << "kx_visio: cannot make a project\n";
        return project == nullptr ? exit_refused : status_code(made_status);
    }
    Qx_Job_Status job;
    Qx3_Import_Info info;
    info.merge_mode = rename_incoming;
    {
        Qx3_VISIO_Import_Qx3 importer(*project, "", &doc, job, info);
        importer.import_drawing();
    }
    for (W_TNode<Qx_Import_Msg>* node = info.messages.head(); node != nullptr; node = node->next) {
        std::cout << row_of(*node->item) << '\n';
    }
    std::cout << count_of(project->list_all_process_flows()) << " process flows, "
              << count_of(project->list_all_ostns()) << " OSTNs\n";
    const Qx_Status saved = project->save_file(argv[2], false);
    if (!succeeded(saved)) {
        std::cerr << "kx_visio: cannot save " << argv[2] << ": "
                  << error_code_text(status_code(saved)) << '\n';
        return status_code(saved);
    }
    return 0;
}
