// kx_html PROJECT FOLDER TREE_FILES [FRAMES]
//
// Publishes the project file PROJECT as an HTML site into FOLDER (made when missing): the
// diagram pictures with their image maps from screen renders, then the pages, with the
// JavaScript tree's template and icons taken from the folder TREE_FILES (ending in "/").
// FRAMES 0, 1 or 2 (default 2, three frames). No window is opened. Exit status: 0 when every
// file was written; 1 when some could not be (named on standard error); the project's status
// for a project that cannot be opened; 64 for bad usage.
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Job_Status.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_HTML_Options.h"
#include "platform/gdi/Painter_Dc.h"
#include "publish/html/Qx3_HTML_Generator.h"
#include "publish/pictures/Diagram_Pictures.h"

#include <QGuiApplication>

#include <sys/stat.h>

#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int exit_usage = 64;
constexpr int screen_width = 1280;
constexpr int screen_height = 1024;
constexpr int screen_dpi = 96;

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: kx_html PROJECT FOLDER TREE_FILES [FRAMES]\n";
        return exit_usage;
    }
    QGuiApplication app(argc, argv);
    Qx_Status made_status = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> project = make_idef3_project(made_status);
    const int status = status_code(made_status);
    if (project == nullptr || status != 0) {
        std::cerr << "kx_html: cannot make a project\n";
        return status == 0 ? 1 : status;
    }
    if (const Qx_Status opened = project->open_file(argv[1]); !succeeded(opened)) {
        std::cerr << "kx_html: cannot open " << argv[1] << "\n";
        return status_code(opened);
    }
    UI3_HTML_Options options;
    options.target_folder = argv[2];
    options.frames = argc == 5 ? std::stoi(argv[4]) : 2;
    static_cast<void>(::mkdir(options.target_folder.c_str(), 0755));

    UI3_Diagram_Options diagram_options;
    gdi::Image_Dc screen(screen_width, screen_height, screen_dpi);
    Qx_Job_Status job;
    const int pictures = write_diagram_images(*project, diagram_options, options.target_folder, job,
                                              picture_kind::jpeg, true, Picture_Source{screen});
    Qx3_HTML_Generator generator(*project, options, job, pictures);
    generator.set_program_folder(argv[3]);
    generator.generate();
    if (generator.failed_file_count() != 0) {
        std::cerr << "kx_html: " << generator.failed_file_count() << " files not written, first "
                  << generator.first_failed_path() << "\n";
        return 1;
    }
    std::cout << pictures << " pictures, " << generator.file_count() << " files\n";
    return 0;
}
