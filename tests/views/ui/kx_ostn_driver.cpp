// kx_ostn_driver PROJECT GEOMETRY
//
// Starts the program as its main does, on PROJECT, opens the project's first OSTN in a
// maximised window and writes GEOMETRY for a script that drives the window with real input:
//   Client: x,y,w,h          the client area on the screen
//   Boxuse<id>: l,t,r,b      one line per box, in client coordinates
//   Arcs: n                  the transition arcs the shown OSTN holds
// The file is written complete under a temporary name and then renamed, so what a reader
// finds is whole; it is written again every few tenths of a second. The program runs until
// the user leaves it.
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Project.h"
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_List.h"
#include "tests/views/ui/Window_Driver.h"
#include "views/UI3_Box.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/OSTN_Win.h"

#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string rect_text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) +
           "," + std::to_string(r.height());
}

bool write_geometry(OSTN_Win& win, const std::string& path) {
    QWidget* client = win.client().widget();
    auto* area =
        client == nullptr ? nullptr : client->findChild<QWidget*>("qt_scrollarea_viewport");
    QWidget* port = area != nullptr ? area : client;
    auto* ostn = win.has_diagram() ? dynamic_cast<Qx3_OSTN*>(&win.diagram()) : nullptr;
    if (port == nullptr || win.display() == nullptr || ostn == nullptr) {
        return false;
    }
    const std::string temp = path + ".part";
    std::ofstream out(temp, std::ios::binary);
    out << "Client: " << rect_text(QRect(port->mapToGlobal(QPoint(0, 0)), port->size())) << "\n";
    const gdi::Rect& view = win.display()->view();
    for (const UI3_Box* box : win.display()->boxes()) {
        const gdi::Rect& f = box->frame();
        out << "Boxuse" << box->element_id() << ": " << f.left - view.left << ","
            << f.top - view.top << "," << f.right - view.left << "," << f.bottom - view.top << "\n";
    }
    out << "Arcs: " << ostn->transition_arcs()->count() << "\n";
    out.close();
    return out.good() && std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kx_ostn_driver PROJECT GEOMETRY\n");
        return 64;
    }
    const std::string geometry = argv[2];
    const auto open = [](Qx3_Main_Window& frame) {
        auto ostns = frame.idef3_project()->list_ostns(true);
        if (ostns->count() == 0) {
            std::fprintf(stderr, "the project has no OSTN\n");
            return false;
        }
        frame.open_diagram_in_new_window(*ostns->item_at(0));
        return true;
    };
    return run_window_driver(argc, argv, open, [&geometry](Qx3_Main_Window& frame) {
        auto* active = dynamic_cast<OSTN_Win*>(frame.GetActiveChild());
        return active != nullptr && write_geometry(*active, geometry);
    });
}
