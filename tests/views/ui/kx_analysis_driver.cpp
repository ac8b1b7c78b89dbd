// kx_analysis_driver PROJECT GEOMETRY
//
// Starts the program as its main does, on PROJECT, opens the project's first top-level
// scenario in a maximised window and writes GEOMETRY for a script that drives the cost
// analysis with real input, all rectangles on the screen as x,y,w,h:
//   Active: k                   the window kind of the active child (50 scenario, 52 node
//                               list, 55 matrix)
//   View: x,y,w,h               the part of the active scenario window that shows the diagram
//   Use<id>: x,y,w,h            the boxes of its process occurrences, wherever they are
//   Name<id>: text              scrolled to, and their processes' names
//   Row<r>: x,y,w,h,flow        the visible rows of the active node window; flow is 1 for a
//                               process flow
//   Dialog: id                  the resource of the modal dialog open now, then its controls:
//   Control<id>: x,y,w,h        every visible control of it
//   Count<id>: n,selected       the lines and the selected line (-1: none) of its list boxes
//   Modal: title                a modal window that is no dialog of a resource (a message
//   Text: text                  box) and the first line of its text
//   Item: x,y,w,h,enabled,text  the commands of the pop-up menu open now
// The file is written complete under a temporary name and then renamed, so what a reader
// finds is whole; it is written again every few tenths of a second, also while a dialog runs.
// The program runs until the user leaves it.
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_Indented_Node.h"
#include "model/Qx_List.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "shell/UI_Child_Window.h"
#include "tests/views/ui/Window_Driver.h"
#include "views/UI3_Box.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/Node_Screen_Display.h"
#include "views/ui/PF_Node_Window.h"
#include "views/ui/Scenario_Win.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string rect_text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) +
           "," + std::to_string(r.height());
}

std::string rect_text(QWidget* port, int left, int top, int right, int bottom) {
    const QPoint at = port->mapToGlobal(QPoint(left, top));
    return rect_text(QRect(at.x(), at.y(), right - left, bottom - top));
}

// The viewport of a window's scrolling client area.
QWidget* port_of(TClient_Area& client) {
    QWidget* widget = client.widget();
    auto* area =
        widget == nullptr ? nullptr : widget->findChild<QWidget*>("qt_scrollarea_viewport");
    return area != nullptr ? area : widget;
}

void write_scenario(Scenario_Win& win, std::ostream& out) {
    QWidget* port = port_of(win.client());
    if (port == nullptr || win.display() == nullptr) {
        return;
    }
    out << "View: " << rect_text(QRect(port->mapToGlobal(QPoint(0, 0)), port->size())) << "\n";
    const gdi::Rect& view = win.display()->view();
    for (const UI3_Box* box : win.display()->boxes()) {
        Qx_Ref<Qx3_Linkable> element = win.project().load_linkable(box->element_id());
        if (!element || !element->is_a(Qx3_Uob_Use::type_name)) {
            continue;
        }
        const gdi::Rect& f = box->frame();
        out << "Use" << box->element_id() << ": "
            << rect_text(port, f.left - view.left, f.top - view.top, f.right - view.left,
                         f.bottom - view.top)
            << "\n";
        out << "Name" << box->element_id() << ": " << element->name_text() << "\n";
    }
}

void write_nodes(PF_Node_Window& win, std::ostream& out) {
    QWidget* port = port_of(win.client());
    if (port == nullptr || win.display() == nullptr || win.list() == nullptr) {
        return;
    }
    const gdi::Rect& view = win.display()->view();
    Qx_Visible_Node_Iterator it(*win.list());
    int row = 0;
    while (Qx_Indented_Node* node = it.next_item()) {
        const Qx_Rect& box = node->geometry().node_rect;
        bool flow = false;
        if (node->is_a(Qx_Component_Node::type_name)) {
            flow = static_cast<Qx_Component_Node*>(node)->component()->is_a(
                Qx3_Process_Flow::type_name);
        }
        out << "Row" << row++ << ": "
            << rect_text(port, box.left - view.left, box.top - view.top, box.right - view.left,
                         box.bottom - view.top)
            << "," << (flow ? 1 : 0) << "\n";
    }
}

void write_modal(std::ostream& out) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return;
    }
    const QVariant serial = modal->property(kWindowSerialProperty);
    auto* dialog =
        serial.isValid() ? dynamic_cast<TDialog*>(window_of_serial(serial.toULongLong())) : nullptr;
    if (dialog == nullptr) {
        out << "Modal: " << modal->windowTitle().toStdString() << "\n";
        const QString text = modal->property("text").toString();
        out << "Text: " << text.left(text.indexOf('\n')).toStdString() << "\n";
        return;
    }
    out << "Dialog: " << dialog->ResourceId() << "\n";
    for (const auto& control : dialog->controls()) {
        QWidget* widget = control->widget();
        if (widget == nullptr || !widget->isVisible()) {
            continue;
        }
        out << "Control" << control->GetId() << ": "
            << rect_text(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())) << "\n";
        if (const auto* list = dynamic_cast<const TListBox*>(control.get())) {
            out << "Count" << control->GetId() << ": " << list->GetCount() << ","
                << list->GetSelIndex() << "\n";
        }
    }
}

void write_popup(std::ostream& out) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible()) {
        return;
    }
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        const QRect r = menu->actionGeometry(action);
        out << "Item: " << rect_text(QRect(menu->mapToGlobal(r.topLeft()), r.size())) << ","
            << (action->isEnabled() ? 1 : 0) << "," << action->text().toStdString() << "\n";
    }
}

bool write_geometry(Qx3_Main_Window& frame, const std::string& path) {
    const std::string temp = path + ".part";
    std::ofstream out(temp, std::ios::binary);
    auto* active = dynamic_cast<UI_Child_Window*>(frame.GetActiveChild());
    out << "Active: " << (active != nullptr ? active->window_kind() : 0) << "\n";
    if (auto* scenario = dynamic_cast<Scenario_Win*>(active)) {
        write_scenario(*scenario, out);
    } else if (auto* nodes = dynamic_cast<PF_Node_Window*>(active)) {
        write_nodes(*nodes, out);
    }
    write_modal(out);
    write_popup(out);
    out.close();
    return out.good() && std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kx_analysis_driver PROJECT GEOMETRY\n");
        return 64;
    }
    const std::string geometry = argv[2];
    const auto open = [](Qx3_Main_Window& frame) {
        Qx3_Project* project = frame.idef3_project();
        const auto flows = project->list_process_flows(true);
        if (flows->count() == 0) {
            std::fprintf(stderr, "the project has no scenario\n");
            return false;
        }
        return frame.open_diagram_in_new_window(*flows->item_at(0));
    };
    return run_window_driver(argc, argv, open, [&geometry](Qx3_Main_Window& frame) {
        return write_geometry(frame, geometry);
    });
}
