/*
 * Checks how the commands registered for opening files are read, how a program is started with a
 * file, and how the application paths window lists the commands. The fixture removes the registry
 * file before each test, so a key is present only when the test registers it. Program starts go to
 * a recorder that fills the started list and returns the answer the test has set. Scripts for
 * windows and expected messages are given to the driver before the call that opens them. The last
 * test only looks for help pages in the built program folder.
 */
#include "bridge/Fw_Launch.h"
#include "bridge/ui/frmOptions.h"
#include "resources/bridge/Fw_Forms.h"
#include "tests/bridge/ui/Fw_Forms_Fixture.h"

#include <gtest/gtest.h>

namespace {

using Launch_Test = Fw_Forms_Test;

// The command ends one character before %1 is reached, which drops the blank or the opening quote
// in front of it. For a quoted %1 the blank before that quote therefore stays at the end. The cut
// is made only when %1 stands at index 2 or later: "xy%1" becomes "x", while "x%1" comes back
// whole.
TEST_F(Launch_Test, ShellOpenCommandCutsBeforeTheCharacterInFrontOfPercentOne) {
    struct Case {
        const char* what;
        std::string stored;
        std::string expected;
    };
    // 1999 characters is the longest value that comes back; one more gives an empty command, not a
    // shortened one.
    const std::string long_value(1999, 'x');
    const Case cases[] = {
        {"bare path and %1", "/opt/kalvex/kalvex70 %1", "/opt/kalvex/kalvex70"},
        {"both quoted", "\"/opt/my apps/kalvex70\" \"%1\"", "\"/opt/my apps/kalvex70\" "},
        {"no %1", "/opt/kalvex/kalvex70 -open", "/opt/kalvex/kalvex70 -open"},
        {"%1 first", "%1 /opt/kalvex/kalvex70", "%1 /opt/kalvex/kalvex70"},
        {"%1 second", "x%1", "x%1"},
        {"%1 third loses the character before it", "xy%1", "x"},
        {"the longest value that fits", long_value, long_value},
        {"too long for the buffer", long_value + "y", ""},
    };
    for (const Case& c : cases) {
        register_command(fw::kalvex_open_key, c.stored);
        EXPECT_EQ(fw::shell_open_command(fw::kalvex_open_key), c.expected) << c.what;
    }
    // This key was not registered here, so a missing key reads as an empty command.
    EXPECT_EQ(fw::shell_open_command(fw::project_98_open_key), "") << "no such key";
}

// The command's quotes and trailing blank do not reach the starter, but a trailing blank in the
// file name does. A blank inside the file name brings up the caller's message and starts the
// program without arguments. An empty command gives a message and no start.
TEST_F(Launch_Test, LaunchesHandTheFileOverAsOneArgumentOrSayWhyNot) {
    const std::string blank_message = "blank in the name";
    struct Case {
        const char* what;
        std::string command;
        std::string file;
        int answer;
        std::vector<std::string> messages;
        std::vector<Started> expected;
    };
    const Case cases[] = {
        {"quoted program",
         "\"/opt/my apps/kalvex70\" ",
         "/tmp/plan.txt",
         0,
         {},
         {{"/opt/my apps/kalvex70", {"/tmp/plan.txt"}}}},
        {"a trailing blank is no blank",
         "/opt/kalvex70",
         "/tmp/plan.txt ",
         0,
         {},
         {{"/opt/kalvex70", {"/tmp/plan.txt "}}}},
        {"an inner blank starts the program alone",
         "/opt/kalvex70",
         "/tmp/my plans/plan.txt",
         0,
         {blank_message},
         {{"/opt/kalvex70", {}}}},
        {"no command starts nothing",
         "",
         "/tmp/plan.txt",
         0,
         {"Unable to launch ' /tmp/plan.txt"},
         {}},
        {"a program that does not start",
         "/opt/none",
         "/tmp/plan.txt",
         1,
         {"Unable to launch '/opt/none /tmp/plan.txt"},
         {{"/opt/none", {"/tmp/plan.txt"}}}},
    };
    for (const Case& c : cases) {
        // The recorder and its answer belong to the fixture and outlive a case, so both are set
        // anew each time. A nonzero answer stands for a program that did not start.
        started.clear();
        starter_answer = c.answer;
        for (const std::string& m : c.messages) {
            driver.expect_message(m, fw::id_ok);
        }
        fw::launch_with_file(c.command, c.file, blank_message);
        driver.check_done();
        // This check must stop the test on a mismatch, since the loop below uses the same index
        // for both lists.
        ASSERT_EQ(started.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < started.size(); ++i) {
            EXPECT_EQ(started[i].program, c.expected[i].program) << c.what;
            EXPECT_EQ(started[i].args, c.expected[i].args) << c.what;
        }
    }
}

// Cancel and the close box close the window, as OK does, and leave the paths as they were.
TEST_F(Launch_Test, ApplicationPathsCloseOnCancelAndTheCloseBox) {
    namespace ids = fw_form::options_form;
    register_command(fw::kalvex_open_key, "/opt/kalvex/kalvex70 %1");
    // The file's bytes are kept after the registration, so the comparison below would show any
    // change to the stored paths.
    const std::string registry = read_file_bytes(settings_folder() + "/registry.ini");
    // 0 marks the close box, which has no button to click and is played as a cancel command.
    for (const int way : {ids::cmdCancel, 0}) {
        driver.script(fw_form::options, [way](Dialog_Player& p) {
            if (way == 0) {
                p.dialog().EvCommand(IDCANCEL, BN_CLICKED); // the close box
            } else {
                p.click(way);
            }
        });
        fw::frmOptions form(nullptr);
        EXPECT_EQ(form.Execute(), IDCANCEL) << way;
        EXPECT_TRUE(form.IsEnded()) << way;
        EXPECT_EQ(read_file_bytes(settings_folder() + "/registry.ini"), registry) << way;
    }
}

TEST_F(Launch_Test, ApplicationPathsListWhatIsRegistered) {
    namespace ids = fw_form::options_form;
    // Opens the window once and returns its list. The lines must be read inside the script, while
    // the window is still open, and the script runs before Execute returns, so its reference to
    // the local list stays valid.
    const auto lines_shown = [this](const std::string& shot) {
        std::vector<std::string> lines;
        driver.script(fw_form::options, [&](Dialog_Player& p) {
            lines = list_lines(p.dialog(), ids::listPaths);
            screenshot(p.dialog(), shot);
            p.click(ids::cmdOK);
        });
        fw::frmOptions form(nullptr);
        (void)form.Execute();
        return lines;
    };
    // The line under the first heading is indented by 18 blanks, those under the other two by 17.
    const std::string pad18(18, ' ');
    const std::string pad17(17, ' ');
    EXPECT_EQ(lines_shown("application_paths_none"),
              (std::vector<std::string>{"Vorn Kalvex7 Path: ", pad18 + "not installed.",
                                        "MS Project 2000 Path: ", pad17 + "not installed.",
                                        "MS Project 98 Path: ", pad17 + "not installed."}));
    register_command(fw::kalvex_open_key, "/opt/kalvex/kalvex70 %1");
    register_command(fw::project_98_open_key, "\"/opt/plan/plan98\" \"%1\"");
    // The list shows the command as cut before %1, so the quotes and the trailing blank remain,
    // unlike in a launch.
    EXPECT_EQ(lines_shown("application_paths_found"),
              (std::vector<std::string>{"Vorn Kalvex7 Path: ", pad18 + "/opt/kalvex/kalvex70",
                                        "MS Project 2000 Path: ", pad17 + "not installed.",
                                        "MS Project 98 Path: ", pad17 + "\"/opt/plan/plan98\" "}));
}

// Every help context the windows name has its page beside the program, as the build copies
// them, and the contents and index pages are there too.
TEST_F(Launch_Test, EveryHelpContextHasItsPageBesideTheProgram) {
    // The help is a folder of single pages despite its file-like name, and a numbered page is
    // named after its help context.
    const std::string folder = std::string(KX_FERROWIND_APPS) + "/ferrowind.chm/";
    for (const char* page :
         {"index", "keywords", "382", "1000", "2000", "2001", "3000", "3001", "4001", "6001"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + page + ".html")) << page;
    }
}

} // namespace
