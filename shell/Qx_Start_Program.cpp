/*
 * Joins the command line into one start-up name and carries the program from the instance check to
 * its exit status. The application object is made first, because even a copy that ends early takes
 * its status from it; QApplication is created only for a copy that goes on.
 */
#include "shell/Qx_Start_Program.h"

#include "model/Qx_Resource_Text.h"
#include "platform/process/Program_Folder.h"
#include "platform/ui/Foreground.h"
#include "shell/Qx_Interface.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Single_Instance.h"
#include "shell/UI_Specific_Support.h"

#include <QApplication>
#include <QWidget>

#include <cstring>
#include <memory>

namespace {

// The main frame's class name: the key under which a running copy is found.
constexpr unsigned kFrameClassNameId = 1226;

// Does nothing while there is no frame or the frame has no widget.
void bring_to_front(const Qx_Interface& app) {
    Qx_Main_Window* frame = app.main_window();
    if (QWidget* window = frame == nullptr ? nullptr : frame->widget()) {
        bring_to_foreground(*window);
    }
}

} // namespace

std::string join_startup_arguments(int argc, const char* const* argv) {
    std::string name;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        if (i > 1) {
            name += ' ';
        }
        name += argv[i];
        // With the arguments "My", "File.x" and "more", the loop stops here after the second and
        // leaves "My File.x".
        if (std::strchr(argv[i], '.') != nullptr) {
            break;
        }
    }
    if (name.size() >= Qx_Interface::startup_name_size) {
        name.resize(Qx_Interface::startup_name_size - 1);
    }
    return name;
}

int start_program(int argc, char** argv, UI_Specific_Support& support) {
    std::unique_ptr<Qx_Interface> app = support.make_application();
    if (app == nullptr) {
        return 1;
    }
    app->set_startup_file_name(join_startup_arguments(argc, argv));

    Qx_Single_Instance instance(load_res_string(kFrameClassNameId));
    // A failed lock does not stop the start; listen then returns at once.
    if (instance.acquire() == Qx_Single_Instance::Result::running) {
        return app->status();
    }

    auto qt = std::make_unique<QApplication>(argc, argv);
    app->register_program(program_path());
    instance.listen([&app] { bring_to_front(*app); });
    app->Run();
    const int status = app->status();
    app.reset();
    // The notifier is a Qt object and must go before QApplication, while instance itself lives
    // until the function returns.
    instance.stop_listening();
    qt.reset();
    return status;
}
