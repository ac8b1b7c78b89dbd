// kx_nodelist_driver PROJECT GEOMETRY
//
// Starts the program as its main does, on PROJECT, opens the process-flow node window
// maximised and writes GEOMETRY for a script that drives it with real input:
//   Client: x,y,w,h              the node window's client area on the screen
//   Button<id>: x,y,w,h          the toolbar buttons of the three modes (354 to 356)
//   Mode: m                      the node window's layout mode
//   Active: k                    the window kind of the active child (50 a scenario window)
//   Row<r>: l,t,r,b,id,open,flow one line per visible row: its box in client coordinates,
//                                the component's id, whether it is expanded, whether it is a
//                                process flow
// The file is written complete under a temporary name and then renamed, so what a reader
// finds is whole; it is written again every few tenths of a second. The program runs until the
// user leaves it.
#include "idef3/Qx3_Process_Flow.h"
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_Indented_Node.h"
#include "platform/ui/TGadgetWindow.h"
#include "shell/UI_Child_Window.h"
#include "tests/views/ui/Window_Driver.h"
#include "views/ui/Node_Screen_Display.h"
#include "views/ui/PF_Node_Window.h"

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

PF_Node_Window* node_window(Qx3_Main_Window& frame) {
    for (TMDIChild* child : frame.children()) {
        if (auto* window = dynamic_cast<PF_Node_Window*>(child)) {
            return window;
        }
    }
    return nullptr;
}

void write_buttons(Qx3_Main_Window& frame, std::ostream& out) {
    TGadgetWindow* gadgets = frame.toolbar();
    auto* bar = gadgets != nullptr ? qobject_cast<QToolBar*>(gadgets->widget()) : nullptr;
    if (bar == nullptr) {
        return;
    }
    for (QAction* action : bar->actions()) {
        const unsigned id = action->property("kx_command").toUInt();
        QWidget* button = bar->widgetForAction(action);
        if (id >= 354 && id <= 356 && button != nullptr && button->isVisible()) {
            out << "Button" << id << ": "
                << rect_text(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())) << "\n";
        }
    }
}

bool write_geometry(Qx3_Main_Window& frame, const std::string& path) {
    PF_Node_Window* win = node_window(frame);
    QWidget* client = win != nullptr ? win->client().widget() : nullptr;
    auto* area =
        client == nullptr ? nullptr : client->findChild<QWidget*>("qt_scrollarea_viewport");
    QWidget* port = area != nullptr ? area : client;
    if (port == nullptr || win->display() == nullptr || win->list() == nullptr) {
        return false;
    }
    const std::string temp = path + ".part";
    std::ofstream out(temp, std::ios::binary);
    out << "Client: " << rect_text(QRect(port->mapToGlobal(QPoint(0, 0)), port->size())) << "\n";
    write_buttons(frame, out);
    out << "Mode: " << win->mode() << "\n";
    const auto* active = dynamic_cast<UI_Child_Window*>(frame.GetActiveChild());
    out << "Active: " << (active != nullptr ? active->window_kind() : 0) << "\n";
    const gdi::Rect& view = win->display()->view();
    Qx_Visible_Node_Iterator it(*win->list());
    int row = 0;
    while (Qx_Indented_Node* node = it.next_item()) {
        const Qx_Rect& box = node->geometry().node_rect;
        bool flow = false;
        if (node->is_a(Qx_Component_Node::type_name)) {
            flow = static_cast<Qx_Component_Node*>(node)->component()->is_a(
                Qx3_Process_Flow::type_name);
        }
        out << "Row" << row++ << ": " << box.left - view.left << "," << box.top - view.top << ","
            << box.right - view.left << "," << box.bottom - view.top << "," << node->key() << ","
            << (node->is_expanded() ? 1 : 0) << "," << (flow ? 1 : 0) << "\n";
    }
    out.close();
    return out.good() && std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kx_nodelist_driver PROJECT GEOMETRY\n");
        return 64;
    }
    const std::string geometry = argv[2];
    const auto open = [](Qx3_Main_Window& frame) {
        frame.show_process_flow_nodelist();
        return true;
    };
    return run_window_driver(argc, argv, open, [&geometry](Qx3_Main_Window& frame) {
        return write_geometry(frame, geometry);
    });
}
