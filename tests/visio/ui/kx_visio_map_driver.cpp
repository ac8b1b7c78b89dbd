// kx_visio_map_driver PROGRAM_FOLDER GEOMETRY
//
// Shows "Visio Mapping Options" of the export, as the export dialogs open it, with
// PROGRAM_FOLDER standing for the program's folder (where the default export map is looked
// for), and writes GEOMETRY every few tenths of a second for a script that drives the dialog
// with real input:
//   Button<id>: x,y,w,h            the screen rectangle of a push button
//   Row<list id>_<row>: x,y,w,h|text   each row of the three lists (x,y,w,h empty when the row
//                                       is scrolled out of view)
// The file is written whole under a temporary name and then renamed. When the dialog closes,
// GEOMETRY.result gets "Result: <n>" and one "Master<slot>: <name>" line per element kind.
#include "options/UI3_Visio_Options.h"
#include "platform/codepage/Cp1252.h"
#include "platform/ui/TControl.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/ui/VISIO_Export_Map_Dialog.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kRewriteMs = 300;
using D = VISIO_Export_Map_Dialog;

std::string rect_text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) +
           "," + std::to_string(r.height());
}

void write_list(std::ofstream& out, const TDialog& dialog, int id) {
    const TListBox* box = dialog.list_box(id);
    auto* list = box != nullptr ? qobject_cast<QListWidget*>(box->widget()) : nullptr;
    if (list == nullptr) {
        return;
    }
    const QRect port = list->viewport()->rect();
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        std::string place;
        if (port.contains(item.center())) {
            place = rect_text(QRect(list->viewport()->mapToGlobal(item.topLeft()), item.size()));
        }
        out << "Row" << id << "_" << row << ": " << place << "|" << box->GetString(row) << "\n";
    }
}

bool write_geometry(const TDialog& dialog, const std::string& path) {
    if (dialog.widget() == nullptr || !dialog.widget()->isVisible()) {
        return false;
    }
    const std::string temp = path + ".part";
    std::ofstream out(temp, std::ios::binary);
    for (const int id : {D::kPairId, D::kRemoveId, IDOK, IDCANCEL}) {
        if (const TButton* button = dialog.button(id); button != nullptr && button->widget()) {
            QWidget* w = button->widget();
            out << "Button" << id << ": "
                << rect_text(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())) << "\n";
        }
    }
    for (const int id : {D::kElementListId, D::kMasterListId, D::kMappingListId}) {
        write_list(out, dialog, id);
    }
    out.close();
    return out.good() && std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kx_visio_map_driver PROGRAM_FOLDER GEOMETRY\n");
        return 64;
    }
    const std::string geometry = argv[2];
    QApplication qt(argc, argv);
    set_visio_program_folder(std::string(argv[1]) + "/");
    UI3_Visio_Options options;
    D dialog(nullptr, options);
    QTimer rewrite;
    rewrite.setInterval(kRewriteMs);
    QObject::connect(&rewrite, &QTimer::timeout,
                     [&dialog, &geometry] { write_geometry(dialog, geometry); });
    rewrite.start();
    const int result = dialog.Execute();
    rewrite.stop();
    std::ofstream out(geometry + ".result", std::ios::binary);
    out << "Result: " << result << "\n";
    for (std::size_t slot = 0; slot < options.master_names.size(); ++slot) {
        out << "Master" << slot << ": " << options.master_names[slot] << "\n";
    }
    out.close();
    return out.good() ? 0 : 1;
}
