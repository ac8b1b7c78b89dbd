/*
 * Plays the frame's print runs from the options dialog to the written RTF, with a scripted driver
 * in the user's place. Each test opens a project and queues its dialog script, file answer and
 * expected message before it starts the run, because the run asks for them before it returns. The
 * options dialog reports through a flag which scope it opened with, so a test can tie that scope
 * to the active window. Afterwards the tests look at the files on disk and at the scope left in
 * the user options. The items they create make the project modified, so a No to the save question
 * is queued before closing.
 */
#include "kalvex/Qx3_Main_Window.h"
#include "tests/kalvex/Frame_Fixture.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "shell/UI_Specific_Support.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Resource ids: the first two are dialogs, the rest controls inside them. The scripts find dialogs
// and controls by number, so these must change together with the resources.
constexpr int kPrintOptions = 303;
constexpr int kPoolOptions = 273;
constexpr int kEntireProject = 181;
constexpr int kActiveDiagram = 813;
constexpr int kWordProcessor = 182;
constexpr int kProcessPoolBox = 827;
constexpr int kScenarioGraphicsBox = 819;
constexpr int kOstnGraphicsBox = 820;
constexpr int kFieldList = 111;

class Print_Frame_Test : public Frame_Test {
protected:
    // Asks as a menu does: the enabler goes in with the print command, and the state CommandEnable
    // leaves in it is the answer.
    bool print_enabled() {
        TCommandEnabler enabler(frame_cmd::print);
        frame->CommandEnable(enabler);
        return enabler.enabled();
    }
    // The options dialog as the command opens it: its checked scope button, then RTF, the
    // check box of what to print (OK refuses an empty choice) and OK.
    void expect_options(int scope_button, int printed_box, bool* seen) {
        // The script runs after this function has returned, when the command opens the dialog. The
        // ids are therefore captured by value, and the bool behind the pointer must live until the
        // dispatch is over.
        driver.script(kPrintOptions, [scope_button, printed_box, seen](Dialog_Player& p) {
            *seen = p.dialog().button(scope_button)->GetCheck() == BF_CHECKED;
            p.click(kWordProcessor);
            p.click(printed_box);
            p.click(IDOK);
        });
    }
};

TEST_F(Print_Frame_Test, print_needs_a_project_and_prints_it_without_pictures) {
    EXPECT_FALSE(print_enabled());
    frame->dispatch_command(frame_cmd::print, kCommandFromMenu); // nothing asked
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    EXPECT_TRUE(print_enabled());
    { const Qx_Ref<Qx3_Process_Flow> flow = frame->idef3_project()->create_process_flow("Make"); }
    // No diagram window is open, so the dialog must start at the entire project. The flag starts
    // false, so a dialog that never ran its script fails the test too.
    bool project_scope = false;
    expect_options(kEntireProject, kProcessPoolBox, &project_scope);
    driver.answer_file(dir.file("model.rtf"));
    driver.expect_message("The report has been written to\n" + dir.file("model.rtf"), IDOK);
    // The toolbar's id is sent here and the print id in the diagram tests; both must lead to the
    // same options dialog.
    frame->dispatch_command(frame_cmd::toolbar_print, kCommandFromMenu);
    EXPECT_TRUE(project_scope);
    EXPECT_GT(std::filesystem::file_size(dir.file("model.rtf")), 0U);
    // A pool box was ticked and no graphics box, so the run has no picture to write and must not
    // leave an images folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("images")));
    driver.expect_message("Do you want to save the changes you made to the file?", IDNO);
    ASSERT_EQ(frame->close_project(), Qx_Status::no_error);
}

TEST_F(Print_Frame_Test, print_from_a_diagram_window_prints_its_diagram_with_pictures) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    Qx3_Project* project = frame->idef3_project();
    // Kept outside the block because the references end with it, before the project is closed,
    // while the id is still needed for the picture's name.
    std::uint32_t flow_id = 0;
    {
        const Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("Make");
        const Qx_Ref<Qx3_UOB> uob = project->create_uob("Cut");
        const Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*uob, *flow, false);
        flow_id = flow->id();
        // The open window makes this flow the active diagram, which is what moves the dialog's
        // starting scope away from the entire project.
        ASSERT_TRUE(frame->open_diagram_in_new_window(*flow));
    }
    bool diagram_scope = false;
    expect_options(kActiveDiagram, kScenarioGraphicsBox, &diagram_scope);
    driver.answer_file(dir.file("make.rtf"));
    driver.expect_message("The report has been written to\n" + dir.file("make.rtf"), IDOK);
    frame->dispatch_command(frame_cmd::print, kCommandFromMenu);
    EXPECT_TRUE(diagram_scope);
    // The Active Diagram button is stored by the kind of diagram: 2 for a process flow here, 5 for
    // an OSTN in the next test.
    EXPECT_EQ(options->print_options().print_scope, 2);
    // Pictures go to an images folder beside the report and are named by diagram id, not by name:
    // a flow with id 12 gives images/dgm12.wmf.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        dir.file("images/dgm" + std::to_string(flow_id) + ".wmf")));
    driver.expect_message("Do you want to save the changes you made to the file?", IDNO);
    ASSERT_EQ(frame->close_project(), Qx_Status::no_error);
}

// An OSTN window prints its OSTN: the window leaves Print to the frame.
TEST_F(Print_Frame_Test, print_from_an_ostn_window_prints_its_ostn) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    {
        const Qx_Ref<Qx3_OSTN> ostn = frame->idef3_project()->create_ostn("Order");
        ASSERT_TRUE(frame->open_diagram_in_new_window(*ostn));
    }
    // Asked while the OSTN window is open, since that window must not keep the command from the
    // frame.
    ASSERT_TRUE(print_enabled());
    bool diagram_scope = false;
    expect_options(kActiveDiagram, kOstnGraphicsBox, &diagram_scope);
    driver.answer_file(dir.file("order.rtf"));
    driver.expect_message("The report has been written to\n" + dir.file("order.rtf"), IDOK);
    frame->dispatch_command(frame_cmd::print, kCommandFromMenu);
    EXPECT_TRUE(diagram_scope);
    EXPECT_EQ(options->print_options().print_scope, 5);
    EXPECT_GT(std::filesystem::file_size(dir.file("order.rtf")), 0U);
    driver.expect_message("Do you want to save the changes you made to the file?", IDNO);
    ASSERT_EQ(frame->close_project(), Qx_Status::no_error);
}

TEST_F(Print_Frame_Test, pool_lists_print_through_the_strategy) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    Qx3_Project* project = frame->idef3_project();
    {
        // The list owns its one reference and lets it go before the project closes.
        Qx_TList<Qx_Pool_Item> items(true);
        items.append(project->create_uob("Cut"));
        options->print_options().print_fields = 0;
        driver.script(kPoolOptions, [](Dialog_Player& p) {
            p.select(kFieldList, 2); // Description
            p.click(kWordProcessor);
            p.click(IDOK);
        });
        driver.answer_file(dir.file("pool.rtf"));
        driver.expect_message("The report has been written to\n" + dir.file("pool.rtf"), IDOK);
        // Called directly, as no frame command is involved; the frame is passed along with the
        // project and the items. The script, file and message queued above are used up inside this
        // call.
        EXPECT_EQ(specific_support()->print_pool_list(*project, frame.get(), items), 1);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("pool.rtf")));
    // The row picked in the field list comes back as a bit: row 2 gives 1 << 2, which is 0x4.
    EXPECT_EQ(options->print_options().print_details, 0x4);
    driver.expect_message("Do you want to save the changes you made to the file?", IDNO);
    ASSERT_EQ(frame->close_project(), Qx_Status::no_error);
}

} // namespace
