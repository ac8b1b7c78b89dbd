/*
 * Runs the export scope dialog and the file mapping dialog from scripts and checks what they show
 * and what they leave in the caller's data. A test queues a script under the dialog's resource id
 * first and starts the dialog afterwards, so the clicks happen inside the run call. Checks on
 * controls sit in the script, while checks on stored values follow the run. What the driver
 * reports goes through a callback into a shared list, which becomes test failures at tear-down.
 * The row cutting and the path splitting are tested by direct calls, without a script.
 */
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/ui/Sim_Export_Options_Dialog.h"
#include "simulation/ui/Sim_File_Mapping_Dialog.h"
#include "simulation/witness/Sim_File_Struct.h"
#include "tests/simulation/witness/Witness_Fixture.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>

namespace {

using namespace witness_test;

class Export_Dialogs : public ::testing::Test {
protected:
    void TearDown() override {
        // This comes before the loop so that anything it adds to failures is still reported.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // Keeps a picture of the dialog as the test saw it.
    static void grab(TDialog& dialog, const std::string& name) {
        if (dialog.widget() != nullptr) {
            // The folder is relative to the working directory, and an existing one is no error.
            // The result of save is dropped, so a picture that can't be written doesn't fail the
            // test.
            std::filesystem::create_directories("screenshots");
            (void)dialog.widget()->grab().save(
                QString::fromStdString("screenshots/" + name + ".png"));
        }
    }
    std::vector<std::string> failures;
    // The callback appends to failures through this, so failures is declared first: it is built
    // before the driver and destroyed after it.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

TEST_F(Export_Dialogs, ScopeDialogShowsAndStoresTheChosenButton) {
    using D = Sim_Export_Options_Dialog;
    // A click of 0 means that no scope button is pressed. The stored value is what the caller's
    // variable holds after the dialog: choosing Expanded turns 385 into 433 with OK, but leaves
    // 385 with Cancel.
    struct Case {
        std::int32_t start;
        int click;
        int button;
        std::int32_t stored;
    };
    const Case cases[] = {{385, 0, IDOK, 385},
                          {385, D::kExpandedId, IDOK, 433},
                          {433, 0, IDOK, 433},
                          {385, D::kExpandedId, IDCANCEL, 385}};
    for (const Case& c : cases) {
        std::int32_t scope = c.start;
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetCaption(), "Export Simulation Options");
            // The scope value doubles as the control id of its button, so a start of 433 must show
            // button 433 checked.
            EXPECT_EQ(d.button(c.start)->GetCheck(), 1);
            grab(d, "dialog_554");
            if (c.click != 0) {
                p.click(c.click);
            }
            p.click(c.button);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(nullptr, &scope)), c.button);
        EXPECT_EQ(scope, c.stored);
    }
}

// Three files in a folder; the dialog measures every character one unit wide, so the tab
// stop lies 13 characters into the row.
class Mapping_Dialog : public Export_Dialogs {
protected:
    Mapping_Dialog() {
        // The flows of A and B give the second and third file their diagram names; the first file
        // stands for the top flow.
        one = &model.decompose(model.use("A"), "Paint Shop 1");
        two = &model.decompose(model.use("B"), "Paint Shop 2");
        files.append(new Sim_File_Struct(model.flow.get(), "/M/Sub/SIM0.WCL", 1));
        files.append(new Sim_File_Struct(one, "/M/Sub/PAINT_SH.SUB", 0));
        files.append(new Sim_File_Struct(two, "/M/Sub/PAINT_S2.SUB", 0));
        std::array<std::int32_t, Char_Width_Table::code_count> unit{};
        unit.fill(1);
        widths.set_widths(unit);
    }
    int run() {
        auto dialog = std::make_unique<Sim_File_Mapping_Dialog>(nullptr, files);
        dialog->set_char_widths(widths);
        return run_and_delete_dialog(std::move(dialog));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        // next_item returns null after the last file, which ends the loop.
        for (W_TList_Iterator<Sim_File_Struct> it(files); Sim_File_Struct* f = it.next_item();) {
            result.push_back(f->name);
        }
        return result;
    }
    // Declared before files, so the list built from this model's flows is destroyed first.
    Witness_Model model;
    Qx3_Process_Flow* one = nullptr;
    Qx3_Process_Flow* two = nullptr;
    W_TList<Sim_File_Struct> files{true};
    Char_Width_Table widths;
};

TEST_F(Mapping_Dialog, RowsShowNameAndDiagramAtTheTabStop) {
    using D = Sim_File_Mapping_Dialog;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TListBox* list = p.dialog().list_box(D::kListId);
        // A wrong count leaves only the script function, which keeps the row checks below from
        // reading rows that don't exist.
        ASSERT_EQ(list->GetCount(), 3);
        // SIM0 has 4 characters, so 9 blanks lead to the tab stop at 13.
        EXPECT_EQ(list->GetString(0), "SIM0         Assembly Line");
        EXPECT_EQ(list->GetString(1), "PAINT_SH     Paint Shop 1");
        EXPECT_EQ(list->GetSelIndex(), 0);
        grab(p.dialog(), "dialog_553");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
}

TEST_F(Mapping_Dialog, SetRenamesTheNamePartOnly) {
    using D = Sim_File_Mapping_Dialog;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kListId, 1);
        p.type(D::kNameId, "wet paint, 2nd");
        p.click(D::kSetId);
        TListBox* list = p.dialog().list_box(D::kListId);
        // The text is uppercased, and the comma and both blanks become underscores. That makes 14
        // characters, one past the tab stop, so the diagram name follows without a gap.
        EXPECT_EQ(list->GetString(1), "WET_PAINT__2NDPaint Shop 1");
        EXPECT_EQ(list->GetSelIndex(), 1);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    // Cancel keeps what Set did.
    EXPECT_EQ(names(), (std::vector<std::string>{"/M/Sub/SIM0.WCL", "/M/Sub/WET_PAINT__2ND.SUB",
                                                 "/M/Sub/PAINT_S2.SUB"}));
}

TEST_F(Mapping_Dialog, OkDropsFilesWithoutANamePart) {
    using D = Sim_File_Mapping_Dialog;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kListId, 1);
        p.type(D::kNameId, "");
        // Set leaves the middle file with an empty name part; the entry goes only when OK closes
        // the dialog, and it goes from the caller's own list.
        p.click(D::kSetId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(names(), (std::vector<std::string>{"/M/Sub/SIM0.WCL", "/M/Sub/PAINT_S2.SUB"}));
}

TEST_F(Mapping_Dialog, LongRowsAreCutAtTheRowBuffer) {
    Witness_Model long_model(std::string(150, 'D').c_str());
    Sim_File_Mapping_Dialog dialog(nullptr, files);
    dialog.set_char_widths(widths);
    const Sim_File_Struct file(long_model.flow.get(), "/M/X.SUB", 0);
    const std::string row = dialog.row_text(file);
    // Uncut, the row would have 13 + 150 = 163 characters. The limit is one less than kRowSize.
    EXPECT_EQ(row.size(), Sim_File_Mapping_Dialog::kRowSize - 1);
    EXPECT_EQ(row.substr(0, 13), "X            ");
}

TEST(Sim_Path_Parts, SplitsFolderNameAndExtension) {
    // Both kinds of slash separate folders, and the last one of either kind ends the folder, which
    // keeps it. The dot in Sub.d lies before that slash and so doesn't start the extension.
    const Sim_Path_Parts parts = split_sim_path("C:\\M\\Sub.d/SIM0.WCL");
    EXPECT_EQ(parts.folder, "C:\\M\\Sub.d/");
    EXPECT_EQ(parts.name, "SIM0");
    EXPECT_EQ(parts.extension, ".WCL");
    EXPECT_EQ(split_sim_path("/M/.SUB").name, "");
    EXPECT_EQ(split_sim_path("NOEXT").extension, "");
}

} // namespace
