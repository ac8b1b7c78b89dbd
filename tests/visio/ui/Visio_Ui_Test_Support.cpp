#include "tests/visio/ui/Visio_Ui_Test_Support.h"

#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/visio/Vdx_Writer.h"
#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Status.h"
#include "visio/Qx3_Visio_Automation.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <filesystem>

void write_stencil(const std::string& path, const std::vector<std::string>& master_names) {
    visio::Document_Data stencil;
    for (const std::string& name : master_names) {
        visio::Master_Data master;
        master.id = stencil.next_master_id++;
        master.name = name;
        master.shape.sheet = visio::make_sheet(visio::Sheet_Kind::shape_2d);
        stencil.masters.push_back(master);
    }
    std::string reason;
    // A failed assertion returns from this helper only; the calling test runs on unless it checks
    // for fatal failures.
    ASSERT_EQ(visio::write_drawing_file(stencil, path, reason), visio::ok) << reason;
}

std::vector<std::string> rows_of(const TListBox* list) {
    std::vector<std::string> rows;
    // A null list gives an empty vector.
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
        rows.push_back(list->GetString(i));
    }
    return rows;
}

void grab(TDialog& dialog, const std::string& name) {
    std::filesystem::create_directories("screenshots");
    dialog.widget()->adjustSize();
    (void)dialog.widget()->grab().save(QString::fromStdString("screenshots/" + name + ".png"));
}

std::string shipped_stencil() {
    return KX_STENCIL_FILE;
}

Program_Folder::Program_Folder(const std::string& folder) {
    set_visio_program_folder(folder + "/");
}

Program_Folder::~Program_Folder() {
    // The earlier folder is not remembered, so two of these objects must not overlap.
    set_visio_program_folder({});
}
