// kx_lanes_driver PROJECT GEOMETRY [LANE...]
//
// Starts the program as its main does, on PROJECT, with presentation mode and swim lanes on.
// The project's first top-level scenario gets the horizontal lanes named LANE... (height 1
// each) when it has none yet, and opens in a maximised window. GEOMETRY is written for a
// script that drives the window with real input:
//   Client: x,y,w,h          the client area on the screen
//   Lane<n>: l,t,r,b         the label of the n-th drawn lane, in client coordinates
// The file is written complete under a temporary name and then renamed, so what a reader
// finds is whole; it is written again every few tenths of a second, as edits move the lanes.
// The program runs until the user leaves it.
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_List.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "tests/views/ui/Window_Driver.h"
#include "views/UI3_Swim_Lane.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/Scenario_Win.h"

#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string rect_text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) +
           "," + std::to_string(r.height());
}

bool write_geometry(Scenario_Win& win, const std::string& path) {
    QWidget* client = win.client().widget();
    auto* area =
        client == nullptr ? nullptr : client->findChild<QWidget*>("qt_scrollarea_viewport");
    QWidget* port = area != nullptr ? area : client;
    if (port == nullptr || win.display() == nullptr) {
        return false;
    }
    const std::string temp = path + ".part";
    std::ofstream out(temp, std::ios::binary);
    out << "Client: " << rect_text(QRect(port->mapToGlobal(QPoint(0, 0)), port->size())) << "\n";
    const Dgm3_Screen_Display& display = *win.display();
    const gdi::Rect& view = display.view();
    int n = 0;
    for (const UI3_Swim_Lane* lane : display.lanes()) {
        const gdi::Rect& r = lane->text_rect();
        out << "Lane" << n++ << ": " << r.left - view.left << "," << r.top - view.top << ","
            << r.right - view.left << "," << r.bottom - view.top << "\n";
    }
    out.close();
    return out.good() && std::rename(temp.c_str(), path.c_str()) == 0;
}

void add_lanes(Qx3_Project& project, Qx3_Process_Flow& flow,
               const std::vector<std::string>& names) {
    auto lanes = flow.swim_lanes();
    if (names.empty() || lanes->count() > 0) {
        return;
    }
    for (const std::string& name : names) {
        lanes->append(new Qx3_Swim_Lane(name.c_str(), 1, false));
    }
    flow.save_swim_lanes(project, *lanes);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kx_lanes_driver PROJECT GEOMETRY [LANE...]\n");
        return 64;
    }
    const std::string geometry = argv[2];
    const std::vector<std::string> lane_names(argv + 3, argv + argc);
    const auto open = [&lane_names](Qx3_Main_Window& frame) {
        Qx3_Project& project = *frame.idef3_project();
        auto flows = project.list_process_flows(true);
        if (flows->count() == 0) {
            std::fprintf(stderr, "the project has no scenario\n");
            return false;
        }
        UI3_Diagram_Options& options = frame.user_options().diagram_options();
        options.presentation_mode = true;
        options.swim_lanes = true;
        Qx3_Process_Flow& flow = *flows->item_at(0);
        add_lanes(project, flow, lane_names);
        frame.open_diagram_in_new_window(flow);
        return true;
    };
    return run_window_driver(argc, argv, open, [&geometry](Qx3_Main_Window& frame) {
        auto* active = dynamic_cast<Scenario_Win*>(frame.GetActiveChild());
        return active == nullptr || write_geometry(*active, geometry);
    });
}
