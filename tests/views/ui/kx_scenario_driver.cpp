// kx_scenario_driver PROJECT GEOMETRY
//
// Starts the program as its main does, on PROJECT, opens the project's first top-level
// scenario in a maximised window and writes GEOMETRY for a script that drives the window with
// real input:
//   Client: x,y,w,h          the client area on the screen
//   Button<id>: x,y,w,h      the toolbar buttons of zoom (340, 341) and font (344, 345)
//   Visible_Rect: W,H        then one line per box, as the image map of a diagram has them:
//   Boxuse<id>: l,t,r,b      in client coordinates
//   Links<id>: in,out        the box's incoming and outgoing link counts
// The file is written complete under a temporary name and then renamed, so what a reader
// finds is whole; it is written again every few tenths of a second, as edits move the boxes.
// The program runs until the user leaves it.
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TGadgetWindow.h"
#include "tests/views/ui/Window_Driver.h"
#include "views/UI3_Box.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/Scenario_Win.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string rect_text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) +
           "," + std::to_string(r.height());
}

bool write_geometry(Scenario_Win& win, Qx3_Main_Window& frame, const std::string& path) {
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
    TGadgetWindow* gadgets = frame.toolbar();
    if (auto* bar = gadgets != nullptr ? qobject_cast<QToolBar*>(gadgets->widget()) : nullptr) {
        for (QAction* action : bar->actions()) {
            const unsigned id = action->property("kx_command").toUInt();
            QWidget* button = bar->widgetForAction(action);
            if ((id == 340 || id == 341 || id == 344 || id == 345) && button != nullptr) {
                out << "Button" << id << ": "
                    << rect_text(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())) << "\n";
            }
        }
    }
    const Dgm3_Screen_Display& display = *win.display();
    const gdi::Rect& view = display.view();
    out << "Visible_Rect: " << view.right << "," << view.bottom << "\n";
    Qx3_Project& project = win.project();
    for (const UI3_Box* box : display.boxes()) {
        const gdi::Rect& f = box->frame();
        out << "Boxuse" << box->element_id() << ": " << f.left - view.left << ","
            << f.top - view.top << "," << f.right - view.left << "," << f.bottom - view.top << "\n";
        if (Qx_Ref<Qx3_Linkable> element = project.load_linkable(box->element_id())) {
            out << "Links" << box->element_id() << ": " << element->incoming_link_ids().used()
                << "," << element->outgoing_link_ids().used() << "\n";
        }
    }
    out.close();
    return out.good() && std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kx_scenario_driver PROJECT GEOMETRY\n");
        return 64;
    }
    const std::string geometry = argv[2];
    const auto open = [](Qx3_Main_Window& frame) {
        auto flows = frame.idef3_project()->list_process_flows(true);
        if (flows->count() == 0) {
            std::fprintf(stderr, "the project has no scenario\n");
            return false;
        }
        frame.open_diagram_in_new_window(*flows->item_at(0));
        return true;
    };
    return run_window_driver(argc, argv, open, [&geometry](Qx3_Main_Window& frame) {
        auto* active = dynamic_cast<Scenario_Win*>(frame.GetActiveChild());
        return active != nullptr && write_geometry(*active, frame, geometry);
    });
}
