// kx_matrix_driver PROJECT GEOMETRY
//
// Starts the program as its main does, on PROJECT, opens the process-by-object matrix window
// of the project's first process flow maximised and writes GEOMETRY for a script that drives
// it with real input:
//   Client: x,y,w,h         the matrix window's client area on the screen
//   Grid: x,y,w,h           the left of the first data column, the top of the first data row,
//                           the cell width and the row height, in client coordinates
//   Size: rows,columns      the matrix's rows and columns
//   Set: r,c                one line per set cell among the visible rows and columns
//   Popup: n,kinds,checked  the open pop-up's item count, whether it lists the six object
//                           kinds and how many of its items are checked; 0,0,0 without one
// The file is written complete under a temporary name and then renamed, so what a reader
// finds is whole; it is written again every few tenths of a second. The program runs until the
// user leaves it.
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/UOB_Object_Matrix.h"
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_List.h"
#include "tests/views/ui/Window_Driver.h"
#include "views/ui/Grid_Screen_Display.h"
#include "views/ui/UOB_Obj_Grid_Window.h"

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

UOB_Obj_Grid_Window* matrix_window(Qx3_Main_Window& frame) {
    for (TMDIChild* child : frame.children()) {
        if (auto* window = dynamic_cast<UOB_Obj_Grid_Window*>(child)) {
            return window;
        }
    }
    return nullptr;
}

void write_popup(std::ostream& out) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible()) {
        out << "Popup: 0,0,0\n";
        return;
    }
    int items = 0;
    int kinds = 0;
    int checked = 0;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        ++items;
        const QString text = action->text();
        if (text == "E&ntity" || text == "&Location" || text == "&Queue" || text == "&Resource" ||
            text == "&Transport" || text == "Logi&cal") {
            ++kinds;
        }
        checked += action->isChecked() ? 1 : 0;
    }
    out << "Popup: " << items << "," << (kinds == 6 ? 1 : 0) << "," << checked << "\n";
}

bool write_geometry(Qx3_Main_Window& frame, const std::string& path) {
    UOB_Obj_Grid_Window* win = matrix_window(frame);
    QWidget* client = win != nullptr ? win->client().widget() : nullptr;
    auto* area =
        client == nullptr ? nullptr : client->findChild<QWidget*>("qt_scrollarea_viewport");
    QWidget* port = area != nullptr ? area : client;
    if (port == nullptr || win->display() == nullptr || win->matrix() == nullptr) {
        return false;
    }
    const Grid_Screen_Display& d = *win->display();
    UOB_Object_Matrix& m = *win->matrix();
    const std::string temp = path + ".part";
    std::ofstream out(temp, std::ios::binary);
    out << "Client: " << rect_text(QRect(port->mapToGlobal(QPoint(0, 0)), port->size())) << "\n";
    out << "Grid: " << d.origin_x() + d.label_width() + d.cell_width() << ","
        << d.origin_y() + d.header_height() + d.row_height() << "," << d.cell_width() << ","
        << d.row_height() << "\n";
    out << "Size: " << m.rows().count() << "," << m.columns().count() << "\n";
    for (int r = d.first_row(); r <= d.last_row(); ++r) {
        for (int c = d.first_column(); c <= d.last_column(); ++c) {
            if (m.is_cell_set(r, c)) {
                out << "Set: " << r << "," << c << "\n";
            }
        }
    }
    write_popup(out);
    out.close();
    return out.good() && std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kx_matrix_driver PROJECT GEOMETRY\n");
        return 64;
    }
    const std::string geometry = argv[2];
    const auto open = [](Qx3_Main_Window& frame) {
        auto flows = frame.idef3_project()->list_process_flows(true);
        if (flows->count() == 0) {
            std::fprintf(stderr, "the project has no scenario\n");
            return false;
        }
        frame.open_matrix_window(*flows->item_at(0));
        return true;
    };
    return run_window_driver(argc, argv, open, [&geometry](Qx3_Main_Window& frame) {
        return write_geometry(frame, geometry);
    });
}
