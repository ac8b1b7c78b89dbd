// Import From Visio 2000 from the frame: the checks of the drawing program, the diagram
// options switched for the import and put back, and the window the first page opens in.
#include "kalvex/Qx3_Main_Window.h"
#include "tests/kalvex/Frame_Fixture.h"

#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Project.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/process/Win_Process.h"
#include "platform/settings/Win_Registry.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "platform/visio/Visio_Objects.h"
#include "platform/visio/Visio_Status.h"
#include "shell/UI_Child_Window.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/ui/Visio_Drawings.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/ui/VISIO_Import_Dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

constexpr unsigned kVisioImport = 366;
constexpr const char* kSuccess = "The import operation was successful; no errors reported.";
constexpr const char* kNotInstalled = "Visio has not been installed.";
constexpr const char* kOldVersion =
    "Your system has an earlier version of Visio which is not supported by this function.";

// Adds to the shared frame fixture what an import needs: a drawing program that counts as
// installed, answers for its two dialogs, and a list of the window kinds left open.
class Visio_Frame_Test : public Frame_Test {
protected:
    void before_create() override { options->visio_options().import_map_file.clear(); }
    void TearDown() override {
        // The planned failure is set through a free function, not a member, so it is cleared here
        // to keep it from reaching the next test.
        visio::fail_call_at("", 0);
        Frame_Test::TearDown();
        // Checked last, after the base class has torn down, so that a drawing program left running
        // by an import shows up in the test that started it.
        EXPECT_FALSE(visio::Application::is_running());
    }

    // The drawing program counts as installed when its registered server file exists.
    void install_visio() {
        const std::string server = dir.file("drawing-server");
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(write_file_bytes(server, "program"));
        ASSERT_TRUE(reg_write_value(Reg_Root::classes_root, visio_server_key, "", server));
    }

    // 648 with the drawing, 651 noting whether the diagram options are switched, then OK.
    void script_import(const std::string& drawing) {
        // The path is captured by value because the player runs later, when the dialog opens,
        // after this function has returned.
        driver.script(VISIO_Import_Dialog::kResourceId, [drawing](Dialog_Player& p) {
            p.type(VISIO_Import_Dialog::kSourceEdit, drawing.c_str());
            p.click(IDOK);
        });
        driver.script(UI3_Retrieve_Options_Dialog::kDrawingImportId, [this](Dialog_Player& p) {
            const UI3_Diagram_Options& diagram = options->diagram_options();
            // Read while the options dialog is open, because the old values are back by the time
            // import_visio returns. Both must hold: presentation mode off and new item mode 1.
            switched = !diagram.presentation_mode && diagram.new_item_mode == 1;
            p.click(IDOK);
        });
    }

    std::vector<std::int32_t> window_kinds() const {
        std::vector<std::int32_t> kinds;
        for (TMDIChild* child : frame->children()) {
            // Children that are not UI_Child_Window are skipped; the kinds keep the order of the
            // frame's child list.
            if (auto* window = dynamic_cast<UI_Child_Window*>(child)) {
                kinds.push_back(window->window_kind());
            }
        }
        return kinds;
    }

    bool switched = false;
};

TEST_F(Visio_Frame_Test, the_drawing_program_is_checked_before_anything_else) {
    // With context help on, the command opens its topic and no message is expected, although
    // nothing is installed yet: help comes ahead of the check.
    frame->set_context_help_mode(true);
    frame->dispatch_command(kVisioImport, kCommandFromMenu);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_TRUE(opened.front().ends_with("/help/1109.html")) << opened.front();

    driver.expect_message(kNotInstalled, IDOK);
    frame->dispatch_command(kVisioImport, kCommandFromMenu);
    driver.check_done();

    install_visio();
    // The server file now exists, so the first check passes. A version call that fails is answered
    // like a version that is too old.
    visio::fail_call_at("Application.Version", 1);
    driver.expect_message(kOldVersion, IDOK);
    frame->dispatch_command(kVisioImport, kCommandFromMenu);
    driver.check_done();

    // Without a project no dialog opens.
    visio::fail_call_at("", 0);
    // With the failure cleared and the server file in place, the missing project is what gives -1.
    EXPECT_EQ(frame->import_visio(), -1);
    EXPECT_TRUE(driver.dialogs_run().empty());
}

TEST_F(Visio_Frame_Test, the_first_page_opens_in_the_window_of_its_kind) {
    install_visio();
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    struct Row {
        const char* name;
        std::vector<Qx3_Vs_Diagram> pages;
        std::vector<std::int32_t> windows;
    };
    std::vector<Row> rows;
    // The second page is of the other kind in this row and the next, so opening a window for the
    // wrong page, or for both, would show in the list.
    rows.push_back({"flow first",
                    {flow_page("Assembly", {"Weld", "Paint"}), state_page("Colours")},
                    {window_kind::scenario}});
    rows.push_back({"states first",
                    {state_page("Finish"), flow_page("Packing", {"Wrap"})},
                    {window_kind::ostn}});
    // A page that mixes both kinds opens no window, yet the import still returns 0 and reports
    // success.
    rows.push_back({"both on one page", {mixed_page("Blending")}, {}});
    UI3_Diagram_Options& diagram = options->diagram_options();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.file(std::string(row.name) + ".vsd");
        ASSERT_TRUE(write_drawing(path, row.pages));
        // Windows of the previous row are closed first, so that window_kinds shows what this
        // import opened.
        frame->CloseChildren();
        win_app::deliver_posted();
        // Both options start opposite to what the import needs, so the switch (true and 0 to false
        // and 1) and the way back can each be seen.
        diagram.presentation_mode = true;
        diagram.new_item_mode = 0;
        switched = false;
        script_import(path);
        driver.expect_message(kSuccess, IDOK);
        EXPECT_EQ(frame->import_visio(), 0);
        // Posted messages are delivered before the windows and options are looked at, so the
        // checks see the settled state.
        win_app::deliver_posted();
        EXPECT_TRUE(switched);
        EXPECT_TRUE(diagram.presentation_mode);
        EXPECT_EQ(diagram.new_item_mode, 0);
        EXPECT_EQ(window_kinds(), row.windows);
        driver.check_done();
    }
}

// A cancelled import opens nothing and still puts the diagram options back.
TEST_F(Visio_Frame_Test, a_cancelled_import_opens_no_window) {
    install_visio();
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    const std::string path = dir.file("flow.vsd");
    ASSERT_TRUE(write_drawing(path, {flow_page("Assembly", {"Weld"})}));
    UI3_Diagram_Options& diagram = options->diagram_options();
    diagram.presentation_mode = true;
    // Written out instead of calling script_import, because the second dialog must be answered
    // with Cancel here.
    driver.script(VISIO_Import_Dialog::kResourceId, [path](Dialog_Player& p) {
        p.type(VISIO_Import_Dialog::kSourceEdit, path.c_str());
        p.click(IDOK);
    });
    driver.script(UI3_Retrieve_Options_Dialog::kDrawingImportId,
                  [](Dialog_Player& p) { p.click(IDCANCEL); });
    // Cancel in the options dialog returns 9, distinct from 0 for success and -1 for no project.
    EXPECT_EQ(frame->import_visio(), 9);
    EXPECT_TRUE(diagram.presentation_mode);
    EXPECT_TRUE(window_kinds().empty());
    // The pool has no used ids, so the cancelled import left no trace of the "Weld" box in the
    // project.
    EXPECT_EQ(frame->idef3_project()->uob_pool().ids().used(), 0);
}

} // namespace
