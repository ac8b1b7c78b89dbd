// The round trip a new user makes with a model, for a comparer that shares nothing with the
// exchange: the model (a neutral text or a project file) read, two swim lanes added to its
// first scenario as the user adds them, its diagrams generated into one drawing as presented, the
// drawing imported into an empty project, and what the comparer reads written into the out folder:
// "source.txt" and "imported.txt" (both projects as neutral text), "drawing.vsd" (the drawing as
// written) and "messages.txt" (the import's results, one message a line: its code, a tab, its text
// and its place).
//
//     kx_visio_round_trip_driver stencil model out-folder

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/Visio_Round_Trip_Support.h"

#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string neutral_text_of(Qx3_Project& project) {
    std::ostringstream out;
    Qx_Job_Status status;
    Qx3_Dump_Qx3 writer(project, out, status);
    (void)writer.run();
    return out.str();
}

// The model at path: a project file opened from a copy in out, else a neutral text read into
// a project in memory.
std::unique_ptr<Qx3_Project> open_model(const std::string& path, const std::string& out) {
    if (path.ends_with(".TLM") || path.ends_with(".tlm")) {
        const std::string copy = out + "/model.tlm";
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        std::unique_ptr<Qx3_Project> project = make_idef3_file_project();
        if (!project || !succeeded(project->open_file(copy))) {
            return nullptr;
        }
        return project;
    }
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    if (project) {
        read_text_into(*project, read_file_bytes(path));
    }
    return project;
}

// A lane across the first scenario and one down it; the examples have none.
void add_lanes(Qx3_Project& project) {
    const auto flows = project.list_all_process_flows();
    if (flows == nullptr || flows->count() == 0) {
        return;
    }
    auto* flow = static_cast<Qx3_Process_Flow*>(flows->item_at(0));
    const auto across = flow->swim_lanes();
    across->append(new Qx3_Swim_Lane("Operators", 2, false));
    flow->save_swim_lanes(project, *across);
    const auto down = flow->vert_swim_lanes();
    down->append(new Qx3_Swim_Lane("Night shift", 2, true));
    flow->save_vert_swim_lanes(project, *down);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: kx_visio_round_trip_driver stencil model out-folder\n";
        return 2;
    }
    const QGuiApplication app(argc, argv);
    const std::string stencil = argv[1];
    const std::string out = argv[3];
    std::filesystem::create_directories(out);
    const std::unique_ptr<Qx3_Project> source = open_model(argv[2], out);
    if (!source) {
        std::cerr << "the model " << argv[2] << " could not be opened\n";
        return 1;
    }
    add_lanes(*source);
    const std::string drawing = out + "/drawing.vsd";
    // As a user who presents the diagrams, with their swim lanes.
    UI3_Diagram_Options presented;
    presented.presentation_mode = true;
    generate_all(*source, drawing, stencil, presented);
    Round_Trip trip;
    read_and_import(drawing, trip, 1);
    if (trip.status != 0) {
        std::cerr << trip.failure << "\n";
        return 1;
    }
    std::ofstream messages(out + "/messages.txt");
    for (W_TNode<Qx_Import_Msg>* node = trip.run.info.messages.head(); node != nullptr;
         node = node->next) {
        messages << node->item->code() << "\t" << node->item->text << "\t" << node->item->place
                 << "\n";
    }
    const bool written =
        write_file_bytes(out + "/source.txt", neutral_text_of(*source)) &&
        write_file_bytes(out + "/imported.txt", neutral_text_of(*trip.run.project));
    return written && messages.good() ? 0 : 1;
}
