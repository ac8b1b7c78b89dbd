/*
 * Checks how the program registers itself at its start, how it launches the bridge program and how
 * it runs add-on tools from the menu. The frame tests put a Launch entry in vorn.ini or add-ons in
 * a scratch registry, dispatch the menu command, and compare the messages shown and the command
 * lines handed to the program starter. That starter only records the line and answers with
 * start_code, so no outside program runs. Add-ons have to be registered before the frame is
 * created, because its Tools menu shows what was registered by then. The launch and its failure
 * texts are also checked by themselves, without a frame.
 */
#include "kalvex/Qx3_Add_Ons.h"
#include "kalvex/Qx3_Interface.h"
#include "kalvex/Qx3_Launch_Program.h"
#include "kalvex/Qx3_Main_Window.h"

#include "model/Qx_Project.h"
#include "options/Vorn_Settings.h"
#include "platform/settings/Win_Profile.h"
#include "platform/settings/Win_Registry.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "shell/UI_Child_Window.h"
#include "tests/support/Scratch_Dir.h"
#include "visio/Qx3_Visio_Automation.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kAsk = "Do you wish to close this project and launch the following "
                             "program?\n\nFerrowind Bridge (Quopla) ";

// The whole question: the fixed text, what it names (rest), then the program Yes starts.
std::string ask(const std::string& rest, const std::string& program) {
    // An empty rest means the question names neither an entry nor an export, and the program line
    // follows the fixed text at once.
    return kAsk + rest + "\n\nProgram: " + program;
}

TEST(Launch_Texts, ConfirmationNamesTheEntryOrTheLastExport) {
    struct Case {
        const char* entry;
        const char* last_export;
        std::string expected;
    };
    // The program is the entry up to its first blank. When that is the bare name quopla, in any
    // case, the question shows the whole entry. For a path it shows the last export instead, or
    // nothing when there was none.
    const std::vector<Case> cases = {
        {"QUOPLA model.txt", "/data/last.txt", ask("\n\nQUOPLA model.txt", "QUOPLA")},
        {"quopla", "", ask("\n\nquopla", "quopla")},
        {"/opt/bridge/quopla model.txt", "/data/last.txt",
         ask("with Kalvex text file: \n/data/last.txt", "/opt/bridge/quopla")},
        {"/opt/bridge/quopla", "", ask("", "/opt/bridge/quopla")},
        // An entry planted in the settings is named, not confirmed under the bridge's name.
        {"/usr/bin/xterm -e sh", "/data/last.txt",
         ask("with Kalvex text file: \n/data/last.txt", "/usr/bin/xterm")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(launch_confirmation_text(c.entry, c.last_export), c.expected) << c.entry;
    }
    // The cut is made at the first blank even inside a folder name, so "/opt/my bridge/quopla x"
    // gives "/opt/my".
    EXPECT_EQ(launch_program_part("/opt/my bridge/quopla x"), "/opt/my");
    EXPECT_EQ(launch_program_part("quopla"), "quopla");
}

TEST(Launch_Texts, FailureReasonsByStartCode) {
    const std::string head = "Unable to launch program.\n\n\n\n";
    // Codes 0 and 8 share the out-of-memory text.
    EXPECT_EQ(launch_failure_text(0), head + "System is out of memory.");
    EXPECT_EQ(launch_failure_text(8), head + "System is out of memory.");
    EXPECT_EQ(launch_failure_text(2), head + "Invalid file specified, or a DLL is missing.");
    EXPECT_EQ(launch_failure_text(3),
              head + "Invalid path specified.\n\nCheck LAUNCH entry in VORN.INI file.");
    EXPECT_EQ(launch_failure_text(5), head + "File sharing or network protection error.");
    // These four codes share one text, which also points to the LAUNCH entry.
    for (int code : {11, 12, 13, 14}) {
        EXPECT_EQ(launch_failure_text(code), head +
                                                 "File specified is not an valid executable "
                                                 "file.\n\nCheck LAUNCH entry in VORN.INI file.");
    }
    EXPECT_EQ(launch_failure_text(20), head + "Invalid or corrupt DLL file.");
    // A code without a text of its own is reported by its number.
    EXPECT_EQ(launch_failure_text(31), head + "Windows error code = 31");
}

// A start records the program as the open command of project files and as the drawing
// server the Visio export checks for, so the first Generate > Visio 2000 of a program started
// from a bare settings folder finds its drawing automation; a value naming another file (a
// moved build) is put right, and a second start writes nothing new.
TEST(Program_Registration, AStartRegistersTheOpenCommandAndTheDrawingServer) {
    Scratch_Dir dir;
    Scoped_Env config_home("XDG_CONFIG_HOME", dir.path());
    const std::string program = dir.file("kalvex70");
    ASSERT_TRUE(write_file_bytes(program, "program"));
    // Nothing is registered in the fresh scratch folder yet, so the check must fail before
    // register_program is called.
    EXPECT_FALSE(is_visio_installed());

    Qx3_Interface application;
    application.register_program(program);
    std::string value;
    ASSERT_TRUE(reg_read_value(Reg_Root::classes_root, visio_server_key, "", value));
    // The server value is the bare program path. That file exists, which is what makes
    // is_visio_installed answer true below.
    EXPECT_EQ(value, program);
    ASSERT_TRUE(reg_read_value(Reg_Root::classes_root, "Kalvex7\\shell\\open\\command", "", value));
    // The open command adds " %1", the place where the shell puts the project file's path.
    EXPECT_EQ(value, program + " %1");
    EXPECT_TRUE(is_visio_installed());

    const std::string registry = dir.file("vorn/registry.ini");
    const std::string server_section =
        "[HKEY_CLASSES_ROOT\\CLSID\\{00021a03-0000-0000-c000-000000000046}\\InprocServer32]";
    // Overwrites the whole registry file, so the open command is gone as well and the server names
    // a file that is not there. The check then fails until register_program writes the right path
    // again.
    ASSERT_TRUE(write_file_bytes(registry, server_section + "\n@=/old/build/kalvex70\n"));
    EXPECT_FALSE(is_visio_installed());
    application.register_program(program);
    EXPECT_TRUE(is_visio_installed());
    // Taken after the repair, so the byte comparison shows that registering the same program once
    // more changes nothing in the file.
    const std::string again = read_file_bytes(registry);
    application.register_program(program);
    EXPECT_EQ(read_file_bytes(registry), again);
}

// The public using declaration lets the fixture send menu commands straight to the frame.
class Test_Frame : public Qx3_Main_Window {
public:
    using Qx3_Main_Window::dispatch_command;
};

constexpr const char* kAddOnKey = "Software\\Vorn\\Kalvex7 Addons";

// Registers add-ons: menu text, document type and that type's open command.
void register_add_on(const std::string& name, const std::string& type, const std::string& line) {
    // Two steps lead from a menu entry to its program: the add-on key maps the name to a type, and
    // the type's open command holds the line. "Tool 2", for example, leads to "Type2" and from
    // there to its command.
    ASSERT_TRUE(reg_write_value(Reg_Root::local_machine, kAddOnKey, name, type));
    ASSERT_TRUE(reg_write_value(Reg_Root::classes_root, type + "\\shell\\open\\command", "", line));
}

// Gives a test a started frame with an open project, a bridge file that exists, and a starter that
// records lines instead of running them.
class Launch_Frame_Test : public ::testing::Test {
protected:
    // Add-ons registered before the frame is made, as at the program's start.
    virtual void register_add_ons() {}

    void SetUp() override {
        config_home_.emplace("XDG_CONFIG_HOME", dir.path());
        // Runs after the settings folder is set, so the entries land in the scratch registry, and
        // before the frame is made. The call is virtual, so a derived fixture's add-ons are used.
        register_add_ons();
        win_app::set_clock(&clock);
        program = dir.file("Quopla");
        // A plain text file is enough: the launch needs the program to exist, and the starter set
        // below never runs it.
        std::ofstream(program) << "bridge";
        frame = std::make_unique<Test_Frame>();
        frame->desktop().user_options().auto_create_project = false;
        ASSERT_TRUE(frame->Create());
        win_app::deliver_posted();
        clock.advance(Qx_Main_Window::startup_wait_ms);
        win_app::run_due_timers();
        // The line is copied into started because a string_view need not outlive the call. The
        // answer is read from start_code at each call, so a test can change it between launches.
        frame->set_program_starter([this](std::string_view line) {
            started.emplace_back(line);
            return start_code;
        });
        // A project is opened because closing it is part of the launch, and the tests check
        // whether that happened.
        ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    }
    void TearDown() override {
        // The frame is destroyed while the clock and the settings folder it uses are still in
        // place.
        frame.reset();
        win_app::set_clock(nullptr);
        config_home_.reset();
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    void set_entry(const std::string& entry) {
        // Written after the frame was created, so the launch has to read the entry when the
        // command is chosen.
        ASSERT_TRUE(WritePrivateProfileString("Vorn", "Launch", entry.c_str(), "vorn.ini"));
    }
    void launch() { frame->dispatch_command(Qx3_Main_Window::launch_program, kCommandFromMenu); }

    // A command line's program ends at its first blank: the programs live where no blank is.
    Scratch_Dir dir = Scratch_Dir::near_root();
    Manual_Clock clock;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    std::optional<Scoped_Env> config_home_;
    std::string program;
    std::vector<std::string> started;
    // 33 counts as a successful start; the failures tested here use codes from 0 to 31.
    int start_code = 33;
    std::unique_ptr<Test_Frame> frame;
};

TEST_F(Launch_Frame_Test, AMissingProgramIsNamedAndNothingChanges) {
    set_entry(dir.file("Missing") + " model.txt");
    // The message names just the program, without its argument, and comes in place of the
    // question: no confirmation is scripted.
    driver.expect_message("Unable to launch the program: \n\n" + dir.file("Missing"), IDOK);
    launch();
    EXPECT_TRUE(started.empty());
    EXPECT_NE(frame->project(), nullptr);
}

TEST_F(Launch_Frame_Test, NoKeepsEverything) {
    set_entry(program + " model.txt");
    ASSERT_TRUE(set_last_export_path("/data/last.txt"));
    // The entry holds a full path, so the question names the last export and not the entry,
    // although the file itself is called Quopla.
    driver.expect_message(ask("with Kalvex text file: \n/data/last.txt", program), IDNO);
    launch();
    EXPECT_TRUE(started.empty());
    EXPECT_NE(frame->project(), nullptr);
}

TEST_F(Launch_Frame_Test, AStartedProgramEndsThisOneWithTheProjectClosed) {
    // The argument has a blank inside quotes. The program part ends before it, and the starter
    // must get the whole line with its quotes kept.
    set_entry(program + " \"my model.txt\"");
    // No export path was set in this test, so the question names nothing before the program line.
    driver.expect_message(ask("", program), IDYES);
    launch();
    EXPECT_EQ(started, (std::vector<std::string>{program + " \"my model.txt\""}));
    EXPECT_EQ(frame->project(), nullptr);
    EXPECT_FALSE(frame->widget()->isVisible());
}

TEST_F(Launch_Frame_Test, AFailedStartIsExplainedAndTheFrameStaysMinimised) {
    set_entry(program);
    start_code = 3;
    driver.expect_message(ask("", program), IDYES);
    driver.expect_message(launch_failure_text(3), IDOK);
    launch();
    EXPECT_EQ(started.size(), 1U);
    // The project is closed before the start is tried, so a failed start leaves the frame without
    // one; it is not opened again.
    EXPECT_EQ(frame->project(), nullptr);
    EXPECT_TRUE(frame->widget()->isMinimized());
}

// Every start failure the starter can answer gets its reason, after the project was closed.
TEST_F(Launch_Frame_Test, EachStartFailureGetsItsReason) {
    set_entry(program + " model.txt");
    for (const int code : {0, 2, 3, 5, 8, 11, 12, 13, 14, 20, 31}) {
        // A failed launch has closed the project, so it is opened again for the next code. The
        // first turn uses the one from SetUp.
        if (frame->project() == nullptr) {
            ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
        }
        start_code = code;
        driver.expect_message(ask("", program), IDYES);
        driver.expect_message(launch_failure_text(code), IDOK);
        launch();
        // Checked in each turn, so that a message that did not appear is noticed before the next
        // code is scripted.
        driver.check_done();
        EXPECT_EQ(frame->project(), nullptr) << code;
    }
    // Eleven codes, one call of the starter for each: a failure is not tried again.
    EXPECT_EQ(started.size(), 11U);
}

// The bridge named by its bare name in any case (found in the current folder) and by a full
// path: only the bare name puts the whole entry in the question; the full path names the last
// export.
TEST_F(Launch_Frame_Test, TheBridgeByItsBareNameAndByAFullPath) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The bare name is looked up in the current folder, so that folder is changed for the test and
    // put back before the scratch folder is removed.
    std::filesystem::current_path(dir.path());
    std::ofstream("QuoPla") << "bridge";
    ASSERT_TRUE(set_last_export_path("/data/last.txt"));
    set_entry(dir.file("QuoPla") + " model.txt");
    // Answered with No, which keeps the project open for the second launch and leaves started
    // empty until then.
    driver.expect_message(ask("with Kalvex text file: \n/data/last.txt", dir.file("QuoPla")), IDNO);
    launch();
    set_entry("QuoPla model.txt");
    // The name is recognised in mixed case but shown as it was written in the entry.
    driver.expect_message(ask("\n\nQuoPla model.txt", "QuoPla"), IDYES);
    launch();
    std::filesystem::current_path(before);
    EXPECT_EQ(started, (std::vector<std::string>{"QuoPla model.txt"}));
    EXPECT_EQ(frame->project(), nullptr);
}

// A project that stays open (its save prompt cancelled) stops the launch.
TEST_F(Launch_Frame_Test, ACancelledSavePromptStopsTheLaunch) {
    set_entry(program);
    // The modified mark is what brings up the save prompt when the launch closes the project.
    frame->project()->set_project_modified();
    driver.expect_message(ask("", program), IDYES);
    // Comes after the launch question was answered with Yes. Cancel keeps the project open, and
    // the starter must then not be called.
    driver.expect_message("Do you want to save the changes you made to the file?", IDCANCEL);
    launch();
    EXPECT_TRUE(started.empty());
    EXPECT_NE(frame->project(), nullptr);
}

// Registers eleven add-ons, one more than the menu has places for; entry i stands at command 270 +
// i, up to 279.
class Tools_Test : public Launch_Frame_Test {
protected:
    void register_add_ons() override {
        tool = dir.file("tool");
        std::ofstream(tool) << "tool";
        for (int i = 0; i < 11; ++i) {
            // The number at the end makes the lines differ, so a test can tell which entry was
            // started.
            register_add_on("Tool " + std::to_string(i), "Type" + std::to_string(i),
                            tool + " \"%1\" /n" + std::to_string(i));
        }
    }
    void choose(unsigned id) { frame->dispatch_command(id, kCommandFromMenu); }
    std::string tool;
};

TEST_F(Tools_Test, TenEntriesStandBeforeAttachmentSummaryInProjectMenus) {
    QAction* anchor = frame->menu_action(257);
    ASSERT_NE(anchor, nullptr);
    auto* file = qobject_cast<QMenu*>(anchor->parent());
    ASSERT_NE(file, nullptr);
    const QList<QAction*> actions = file->actions();
    const auto at = actions.indexOf(anchor);
    // The popup is looked for right before the anchor, so the anchor must not be the first item,
    // or the index below would be -1.
    ASSERT_GT(at, 0);
    QMenu* tools = actions[at - 1]->menu();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->title(), "Kalvex &Tools");
    // Of the eleven registered, "Tool 0" to "Tool 9" are shown. The last one has command 279, and
    // 280 stays without an item.
    ASSERT_EQ(tools->actions().size(), 10);
    EXPECT_EQ(tools->actions()[9]->text(), "Tool 9");
    EXPECT_EQ(frame->menu_action(279), tools->actions()[9]);
    EXPECT_EQ(frame->menu_action(280), nullptr);
    // The child windows' menu bars carry the same popup before the same command.
    for (const std::int32_t kind :
         {window_kind::scenario, window_kind::ostn, window_kind::node_list, window_kind::matrix}) {
        frame->child_activated(kind);
        // Looked up again for each kind, because activating a window kind changes the menu bar and
        // with it the item for 257.
        QAction* summary = frame->menu_action(257);
        ASSERT_NE(summary, nullptr) << kind;
        const QList<QAction*> items = qobject_cast<QMenu*>(summary->parent())->actions();
        const auto place = items.indexOf(summary);
        ASSERT_GT(place, 0) << kind;
        ASSERT_NE(items[place - 1]->menu(), nullptr) << kind;
        EXPECT_EQ(items[place - 1]->menu()->title(), "Kalvex &Tools") << kind;
        EXPECT_EQ(items[place - 1]->menu()->actions().size(), 10) << kind;
    }
    frame->child_activated(0);
    ASSERT_EQ(frame->close_project(), Qx_Status::no_error);
    EXPECT_EQ(frame->menu_action(270), nullptr); // the no-project menu has none
}

TEST_F(Tools_Test, AnEntryStartsItsOpenCommandUnchanged) {
    // 272 is the third place, so "Tool 2" runs. The "%1" reaches the starter as it stands; no
    // document name is put in.
    choose(272);
    EXPECT_EQ(started, (std::vector<std::string>{tool + " \"%1\" /n2"}));
    start_code = 2;
    // A tool that fails to start is reported with its whole command line, not with the reasons
    // launch_failure_text gives.
    driver.expect_message("Unable to launch program.\n\n" + tool + " \"%1\" /n3", IDOK);
    choose(273);
}

TEST_F(Tools_Test, CommandLinesThatCannotBeStartedAreRefused) {
    struct Case {
        const char* name;
        std::string line;
        std::string message;
    };
    const std::string spaced = dir.file("my tool");
    std::ofstream(spaced) << "tool";
    // The message begins with the line up to its first blank. An opening quote does not protect
    // the blank in the path: it is kept as part of the name, and the cut still falls after "my".
    // Without an open command nothing stands before the fixed text, and a line that is too long is
    // refused although its program exists.
    const std::vector<Case> cases = {
        {"blank in an unquoted path", spaced + " x", dir.file("my")},
        {"quoted path", "\"" + spaced + "\" x", "\"" + dir.file("my")},
        {"no open command", "", ""},
        {"longer than the command allows", tool + " " + std::string(400, 'a'), tool},
    };
    for (const Case& c : cases) {
        // Registering the same name again replaces its open command. The frame was made before
        // that, so the line must be read at the choice for these cases to be seen.
        register_add_on("Tool 0", "Type0", c.line);
        driver.expect_message(c.message + "does not exist or path in registry is incorrect.", IDOK);
        choose(270);
        driver.check_done();
        EXPECT_TRUE(started.empty()) << c.name;
    }
}

// The registry is read again at each choice: a position it no longer holds does nothing.
TEST_F(Tools_Test, AVanishedEntryDoesNothing) {
    // Removes all eleven entries at once; the menu built earlier still shows them.
    std::filesystem::remove(dir.file("vorn/registry.ini"));
    register_add_on("Only", "TypeA", tool);
    choose(275);
    EXPECT_TRUE(started.empty());
    // The first place now belongs to "Only", so its line is started, although the menu item was
    // made for "Tool 0".
    choose(270);
    EXPECT_EQ(started, (std::vector<std::string>{tool}));
}

class Few_Tools_Test : public Tools_Test {
protected:
    void register_add_ons() override {
        tool = dir.file("tool");
        std::ofstream(tool) << "tool";
        // Three names out of alphabetical order, so that a sorted list would differ from the
        // registry's.
        for (const char* name : {"Zeta", "Alpha", "Mid"}) {
            register_add_on(name, std::string("Type") + name, tool + " " + name);
        }
    }
};

// Entries keep the registry's order, not the alphabet's; the places without an entry are off.
TEST_F(Few_Tools_Test, EntriesInTheRegistrysOrder) {
    const std::vector<std::string> texts = {"Zeta", "Alpha", "Mid"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QAction* action = frame->menu_action(270 + static_cast<unsigned>(i));
        ASSERT_NE(action, nullptr) << i;
        EXPECT_EQ(action->text().toStdString(), texts[i]);
    }
    // 273 is the first place after the three entries: it has no menu item, and its command is
    // disabled as well.
    EXPECT_EQ(frame->menu_action(273), nullptr);
    TCommandEnabler enabler(273);
    frame->CommandEnable(enabler);
    EXPECT_FALSE(enabler.enabled());
    // The second place starts Alpha, so the choice counts the entries in the same order as the
    // menu shows them.
    choose(271);
    EXPECT_EQ(started, (std::vector<std::string>{tool + " Alpha"}));
}

TEST_F(Launch_Frame_Test, NoAddOnsNoToolsMenu) {
    // This fixture registers no add-ons, so there is no first entry even though a project is open.
    EXPECT_EQ(frame->menu_action(270), nullptr);
    // The command itself must also be off, not merely missing from the menu.
    TCommandEnabler enabler(270);
    frame->CommandEnable(enabler);
    EXPECT_FALSE(enabler.enabled());
}

} // namespace
