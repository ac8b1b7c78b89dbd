/*
 * Compares what the output managers put in a file or on the clipboard with what the matching
 * writer produces when run on its own. The manager under test chooses the writer, its scope and
 * its pool filter, so a wrong choice shows up as a difference in the text. The tests work in a
 * scratch folder with an emptied clipboard, and the shared options are put back at tear-down.
 * Dialogs are answered from a script queued before the manager runs.
 */
#include "neutral_text/ui/UI3_Project_Output_Manager.h"

#include "neutral_text/Qx3_Copy_Sim_Info.h"
#include "neutral_text/Qx3_Dump_Selected_Pools.h"
#include "neutral_text/Qx3_Dump_Split.h"
#include "neutral_text/ui/UI3_Clipboard_Output_Manager.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/Vorn_Settings.h"
#include "options/ui/UI3_Dump_Options_Dialog.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_Clipboard.h"
#include "platform/ui/Win_Defs.h"
#include "tests/neutral_text/Dump_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Make_Writer = std::function<std::unique_ptr<Qx_Output>(std::ostream&, Qx_Job_Status&)>;

class Output_Manager_Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(model.project, nullptr);
        old_dir = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path());
        saved_options = options();
        win_clipboard::set_system_mirror(false);
        win_clipboard::empty();
    }
    void TearDown() override {
        options() = saved_options;
        std::filesystem::current_path(old_dir);
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    static UI3_Dump_Options& options() { return user_options().dump_options(); }

    // The file text the writer makes on its own: what the manager must have put in the file.
    static std::string expected_file(const Make_Writer& make) {
        Recording_Status status;
        return run_to_file_text([&](std::ostream& out) { return make(out, status); });
    }

    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Two_Diagram_Model model;
    Scratch_Dir scratch;
    std::filesystem::path old_dir;
    UI3_Dump_Options saved_options;
};

TEST_F(Output_Manager_Test, each_kind_writes_its_scope_to_the_file) {
    Qx3_Project& project = *model.project;
    Qx3_Diagram& main = *model.main;
    // The same bit goes into the user's options and into the writer built for comparison, so kind
    // 10 must take its pools from the options.
    const std::uint32_t pools = Qx3_Dump_Selected_Pools::process_bit;
    struct Row {
        const char* name;
        std::uint32_t kind;
        bool with_diagram;
        bool force_filter;
        Make_Writer writer;
    };
    // Kinds 10 to 13 select the scope. The number before the diagram in the split writer is its
    // filter flag: 0 for all pools, 1 when the filter is forced.
    const std::vector<Row> rows = {
        {"whole project", 1, false, false,
         [&](std::ostream& out, Qx_Job_Status& s) {
             return std::make_unique<Qx3_Dump_Qx3>(project, out, s);
         }},
        {"selected pools", 10, false, false,
         [&](std::ostream& out, Qx_Job_Status& s) {
             return std::make_unique<Qx3_Dump_Selected_Pools>(project, out, s, pools);
         }},
        {"diagram alone", 11, true, false,
         [&](std::ostream& out, Qx_Job_Status& s) {
             return std::make_unique<Qx3_Dump_Split>(project, out, s, Qx3_Dump_Split::scope_alone,
                                                     0, main);
         }},
        {"with decompositions", 12, true, false,
         [&](std::ostream& out, Qx_Job_Status& s) {
             return std::make_unique<Qx3_Dump_Split>(project, out, s,
                                                     Qx3_Dump_Split::scope_with_decomps, 0, main);
         }},
        {"with decompositions, forced filter", 12, true, true,
         [&](std::ostream& out, Qx_Job_Status& s) {
             return std::make_unique<Qx3_Dump_Split>(project, out, s,
                                                     Qx3_Dump_Split::scope_with_decomps, 1, main);
         }},
        {"hierarchy", 13, true, false,
         [&](std::ostream& out, Qx_Job_Status& s) {
             return std::make_unique<Qx3_Dump_Split>(project, out, s,
                                                     Qx3_Dump_Split::scope_hierarchy, 0, main);
         }},
        {"diagram scope without a diagram", 12, false, true,
         [&](std::ostream& out, Qx_Job_Status& s) {
             // Kind 12 needs a diagram. Without one the manager falls back to the whole project,
             // and the forced filter makes no difference.
             return std::make_unique<Qx3_Dump_Qx3>(project, out, s);
         }},
    };
    options().dump_pools = static_cast<std::int32_t>(pools);
    for (const Row& row : rows) {
        // The user's filter is on for every row, yet the rows without a forced filter expect flag
        // 0: run_to_file follows its constructor argument and not this option.
        options().filter_pools = true;
        const std::string path = scratch.file("out.txt");
        {
            // The manager is destroyed at the end of this block, before the file is read and the
            // option is checked.
            UI3_Project_Output_Manager manager(
                project, nullptr, row.kind, row.with_diagram ? &main : nullptr, row.force_filter);
            EXPECT_TRUE(manager.run_to_file(path)) << row.name;
        }
        const std::string text = read_file_bytes(path);
        // Checked on its own, because the comparison below would also pass if both sides had the
        // wrong line ends.
        EXPECT_NE(text.find("\r\n"), std::string::npos) << row.name;
        EXPECT_EQ(text, expected_file(row.writer)) << row.name;
        // The forced filter never reaches the user's option.
        EXPECT_TRUE(options().filter_pools) << row.name;
    }
}

TEST_F(Output_Manager_Test, export_takes_its_scope_and_filter_from_the_options_dialog) {
    Qx3_Project& project = *model.project;
    Qx3_Diagram& main = *model.main;
    struct Row {
        const char* name;
        Qx3_Diagram* diagram;
        // The scope left in the options by an earlier export. The click, if there is one, replaces
        // it in the dialog.
        std::int32_t scope_before;
        bool filter;
        int click; // 0: the dialog's own choice
        Make_Writer writer;
    };
    const std::vector<Row> rows = {
        {"decompositions, filtered", &main, 1, true, UI3_Dump_Options_Dialog::kActiveDecompsId,
         [&](std::ostream& out, Qx_Job_Status& s) {
             // Here the user's filter does count: true gives flag 1, and false in the next row
             // gives flag 0.
             return std::make_unique<Qx3_Dump_Split>(project, out, s,
                                                     Qx3_Dump_Split::scope_with_decomps, 1, main);
         }},
        {"decompositions, all pools", &main, 1, false, UI3_Dump_Options_Dialog::kActiveDecompsId,
         [&](std::ostream& out, Qx_Job_Status& s) {
             return std::make_unique<Qx3_Dump_Split>(project, out, s,
                                                     Qx3_Dump_Split::scope_with_decomps, 0, main);
         }},
        {"main frame after a diagram export", nullptr, 12, true, 0,
         [&](std::ostream& out, Qx_Job_Status& s) {
             // Scope 12 was remembered from a diagram, but the main frame has none, so the
             // untouched dialog has to settle on the whole project.
             return std::make_unique<Qx3_Dump_Qx3>(project, out, s);
         }},
    };
    // Each export is remembered in the settings file of the program.
    const Scoped_Env config_home("XDG_CONFIG_HOME", scratch.file("config"));
    for (const Row& row : rows) {
        options().dump_scope = row.scope_before;
        options().filter_pools = row.filter;
        const std::string path = scratch.file(std::string(row.name) + ".txt");
        driver.script(UI3_Dump_Options_Dialog::kResourceId, [&row](Dialog_Player& p) {
            // With click 0 the script presses OK at once, which tests the choice the dialog makes
            // by itself.
            if (row.click != 0) {
                p.click(row.click);
            }
            p.click(IDOK);
        });
        driver.answer_file(path);
        driver.expect_message("The export operation was successful; no errors reported.", IDOK);
        const auto kind = row.diagram != nullptr ? UI3_Project_Output_Manager::kind_diagram
                                                 : UI3_Project_Output_Manager::kind_project;
        UI3_Project_Output_Manager manager(project, nullptr, kind, row.diagram, false);
        EXPECT_TRUE(manager.run_export()) << row.name;
        EXPECT_EQ(read_file_bytes(path), expected_file(row.writer)) << row.name;
        EXPECT_EQ(last_export_path(), path) << row.name;
    }
}

TEST_F(Output_Manager_Test, a_full_disk_is_reported_and_not_a_success) {
    driver.expect_message("Disk full.", IDOK);
    UI3_Project_Output_Manager manager(*model.project, nullptr, 1, nullptr, false);
    // On Linux this device opens normally and fails on writing with no space left, so the error
    // arises after the file is open.
    EXPECT_FALSE(manager.run_to_file("/dev/full"));
}

TEST_F(Output_Manager_Test, copy_puts_the_simulation_text_and_its_terminator_on_the_clipboard) {
    {
        // The text must stay on the clipboard after the manager is gone.
        UI3_Clipboard_Output_Manager manager(*model.project, nullptr, *model.first);
        EXPECT_TRUE(manager.run());
    }
    std::string expected;
    {
        Recording_Status status;
        expected = run_to_clipboard_text([&](std::ostream& out) {
            return std::make_unique<Qx3_Copy_Sim_Info>(*model.project, out, status, *model.first);
        });
    }
    std::string bytes;
    ASSERT_TRUE(win_clipboard::get_data(CF_DSPTEXT, bytes));
    // Adding the character appends one zero byte that counts in the length, so a text of 20 bytes
    // must be stored as 21.
    EXPECT_EQ(bytes, expected + '\0');
    // The clipboard text has bare line feeds, unlike the file, which has a carriage return before
    // them.
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
}

} // namespace
