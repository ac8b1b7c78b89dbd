// libFuzzer target: diagrams read from arbitrary neutral text, drawn. Whatever the text gives
// (display records with any picture path, font and line, user placements, referents on any
// element), every diagram is routed and drawn on the recording context with custom display and
// presentation mode each off and on, as a window, a printout or a publisher would draw it.
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/model/Test_Project.h"
#include "views/Diagram3_Display.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

void draw(Qx3_Project& project, Qx3_Router& router, bool ostn) {
    for (int mode = 0; mode < 4; ++mode) {
        UI3_Diagram_Options options;
        options.custom_display = (mode & 1) != 0;
        options.presentation_mode = (mode & 2) != 0;
        router.route();
        Qx3_Link_Router links(&router);
        links.set_user_placement(options.presentation_mode);
        links.route_links();
        Diagram3_Display display(project, router, links, options);
        display.build_drawables();
        gdi::Record_Dc dc;
        display.draw_diagram(dc, true, ostn);
        display.element_at_point(10, 10);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Qx_Status status_code = Qx_Status::no_error;
    Qx3_Project project(std::make_unique<Memory_Store>(), status_code);
    if (!succeeded(status_code)) {
        return 0;
    }
    Qx3_Import_Info info;
    Qx_Job_Status status;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Qx3_Import_Qx3 reader(project, in, status, info);
    (void)reader.run();
    const auto flows = project.list_all_process_flows();
    for (int i = 0; flows && i < flows->count(); ++i) {
        Qx3_PF_Router router(flows->item_at(i));
        draw(project, router, false);
    }
    const auto ostns = project.list_all_ostns();
    for (int i = 0; ostns && i < ostns->count(); ++i) {
        Qx3_OSTN_Router router(ostns->item_at(i));
        draw(project, router, true);
    }
    return 0;
}
