/*
 * Runs output jobs to a file, an export and the clipboard, and checks that each one delivers its
 * whole text or leaves the earlier state alone. Small subclasses of the three managers supply a
 * Line_Writer, whose Writer_Plan fixes how many lines come out and where Stop is pressed, so the
 * expected text can be worked out by hand. Dialogs and message boxes open inside run(),
 * run_export() or run_to_file(), so a test queues its answers on the driver first, then runs the
 * manager, then looks at the results. The scratch folder is also the current folder, so a stray
 * file shows up there.
 */
#include "shell/UI_Output_Manager.h"

#include "model/Qx_Output.h"
#include "options/UI_Dump_Options.h"
#include "options/Vorn_Settings.h"
#include "platform/common/Fault_Point.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Clipboard.h"
#include "shell/UI_Job_Status.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Replaced_File_Checks.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kCancelled = "The last operation was canceled incomplete.";
constexpr const char* kOpenFailed = "Unable to open the output file.";
constexpr const char* kDiskFull = "Disk full.";
constexpr const char* kSucceeded = "The export operation was successful; no errors reported.";

struct Writer_Plan {
    int lines = 4;
    // The default -1 means no stop, because the line counter starts at 0 and never equals it.
    int stop_at = -1; // the user presses Stop before this line
};

// Writes numbered lines and presses the job window's Stop button where the plan says, as a
// user would while the job runs.
class Line_Writer : public Qx_Output {
public:
    Line_Writer(Qx_Project& project, std::ostream& out, Qx_Job_Status& status, Writer_Plan plan)
        : Qx_Output(project, out, status), plan_(plan) {}
    void write() override {
        for (int i = 0; i < plan_.lines && !aborted(); ++i) {
            if (i == plan_.stop_at) {
                // The cast is to a reference, so a status object of another type throws
                // std::bad_cast instead of giving a null pointer.
                auto* window = dynamic_cast<UI_Job_Status&>(status()).dialog();
                window->button(Abort_Op_Dialog::kStopId)->user_click();
                show_counts();
                continue;
            }
            out() << "line " << i << end_line();
            show_counts();
        }
    }

private:
    Writer_Plan plan_;
};

// Fills in the virtual functions with the least that works: loading ignores its bytes and reports
// no_error, and the saved block is empty. The tests set the option fields directly.
class Test_Dump_Options : public UI_Dump_Options {
public:
    const char* class_name() const override { return "UI_Dump_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t>) override { return Qx_Status::no_error; }
    std::vector<std::uint8_t> make_block() const override { return {}; }
};

class File_Manager : public UI_File_Output_Manager {
public:
    File_Manager(Qx_Project& project, Writer_Plan plan)
        : UI_File_Output_Manager(project, nullptr), plan_(plan) {}
    std::unique_ptr<Qx_Output> create_writer(std::ostream& out, Qx_Job_Status& status) override {
        return std::make_unique<Line_Writer>(project_, out, status, plan_);
    }

private:
    Writer_Plan plan_;
};

class Project_Manager : public UI_Project_Output_Manager {
public:
    Project_Manager(Qx_Project& project, UI_Dump_Options& options, Writer_Plan plan)
        : UI_Project_Output_Manager(project, nullptr, 1, options), plan_(plan) {}
    // Stands in for the options box. The result true means cancelled, so the default false lets
    // the export go on; the scope 11 is a mark that kind() shows later if this step was run.
    bool run_options_dialog() override {
        dump_options_.dump_scope = 11;
        return options_cancelled;
    }
    std::unique_ptr<Qx_Output> create_writer(std::ostream& out, Qx_Job_Status& status) override {
        // Copies the option at the moment the writer is made, since the manager may change it for
        // the run and put it back before the test can look.
        filter_seen = dump_options_.filter_pools;
        return std::make_unique<Line_Writer>(project_, out, status, plan_);
    }
    bool options_cancelled = false;
    bool filter_seen = false;

private:
    Writer_Plan plan_;
};

class Clipboard_Manager : public UI_Clipboard_Output_Manager {
public:
    Clipboard_Manager(Qx_Project& project, Writer_Plan plan)
        : UI_Clipboard_Output_Manager(project, nullptr), plan_(plan) {}
    std::unique_ptr<Qx_Output> create_writer(std::ostream& out, Qx_Job_Status& status) override {
        return std::make_unique<Line_Writer>(project_, out, status, plan_);
    }

private:
    Writer_Plan plan_;
};

class Output_Managers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(project, nullptr);
        // The old folder is noted before the change, so that TearDown can leave the scratch folder
        // again before the member that owns it is destroyed.
        old_dir = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path());
        win_clipboard::set_system_mirror(false);
        // The clipboard outlives a single manager, so it is emptied here to keep text from an
        // earlier test out of this one.
        win_clipboard::empty();
    }
    void TearDown() override {
        std::filesystem::current_path(old_dir);
        // Must come before the loop, because what check_done() finds is reported through the
        // callback into failures and would otherwise be lost.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(scratch.file(name));
    }

    // Declared before the driver, whose callback appends to it: members are destroyed in reverse
    // order, so the list outlives the driver.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    // Must stand before project, whose initializer takes it as an argument.
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project = make_memory_project(store);
    Scratch_Dir scratch;
    std::filesystem::path old_dir;
    Test_Dump_Options options;
    // The export the program's settings file remembers, as a list of none or one.
    std::vector<std::string> exports() const {
        std::string last = last_export_path();
        return last.empty() ? std::vector<std::string>{} : std::vector<std::string>{last};
    }
    // Declared after scratch because its value is a path inside that folder. With it the
    // remembered export is looked up there and not in the settings of whoever runs the tests.
    Scoped_Env config_home{"XDG_CONFIG_HOME", scratch.file("config")};
};

// Takes the three ways to a file in turn: run() and run_export() get their path from the file
// dialog, while run_to_file() is handed one and so needs no file answer. Each manager lives in its
// own block and is gone before the folder is checked.
TEST_F(Output_Managers, a_job_stopped_half_way_leaves_no_file_on_every_path) {
    const Writer_Plan stopped{10, 5};
    {
        driver.answer_file(scratch.file("saved.txt"));
        driver.expect_message(kCancelled, IDOK);
        File_Manager manager(*project, stopped);
        EXPECT_FALSE(manager.run());
        EXPECT_TRUE(manager.cancelled());
    }
    {
        driver.answer_file(scratch.file("export.txt"));
        driver.expect_message(kCancelled, IDOK);
        Project_Manager manager(*project, options, stopped);
        EXPECT_FALSE(manager.run_export());
    }
    {
        driver.expect_message(kCancelled, IDOK);
        Project_Manager manager(*project, options, stopped);
        EXPECT_FALSE(manager.run_to_file(scratch.file("to_file.txt")));
    }
    EXPECT_FALSE(exists("saved.txt"));
    EXPECT_FALSE(exists("export.txt"));
    EXPECT_FALSE(exists("to_file.txt"));
    EXPECT_TRUE(exports().empty());
    // Stronger than the three name checks above: a temporary file under another name, or a
    // settings file written for a failed export, would also fail here.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
    EXPECT_FALSE(UI_Job_Status::job_in_progress());
}

TEST_F(Output_Managers, export_writes_reports_success_and_remembers_the_file) {
    driver.answer_file(scratch.file("model.txt"));
    driver.expect_message(kSucceeded, IDOK);
    Project_Manager manager(*project, options, {3, -1});
    EXPECT_TRUE(manager.run_export());
    EXPECT_EQ(manager.kind(), 11U);
    EXPECT_EQ(read_file_bytes(scratch.file("model.txt")), "line 0\nline 1\nline 2\n");
    EXPECT_EQ(exports(), std::vector<std::string>{scratch.file("model.txt")});
    // The proposed default name was only reserved; it does not stay behind.
    EXPECT_FALSE(exists("DUMP0.TXT"));
}

// The proposed name is only a proposal: no file of that name stands in the folder while the
// save dialog is open, nor after it was cancelled.
TEST_F(Output_Managers, the_proposed_name_makes_no_file) {
    // Gets one entry for each dialog opened, so comparing it with two false values also proves
    // that both managers asked for a name.
    std::vector<bool> there_while_open;
    driver.watch_file_dialogs([&](const File_Dialog_Request& request) {
        EXPECT_EQ(request.file_name, "DUMP0.TXT");
        there_while_open.push_back(exists("DUMP0.TXT"));
    });
    driver.answer_file(std::nullopt);
    {
        Project_Manager manager(*project, options, {3, -1});
        EXPECT_FALSE(manager.run_export());
    }
    driver.answer_file(std::nullopt);
    {
        File_Manager manager(*project, {3, -1});
        EXPECT_FALSE(manager.run());
    }
    EXPECT_EQ(there_while_open, (std::vector<bool>{false, false}));
    EXPECT_FALSE(exists("DUMP0.TXT"));
}

TEST_F(Output_Managers, a_full_disk_gives_one_message) {
    // On Linux this device can be opened but refuses written data with a "no space" error, so the
    // job fails while writing and not while opening.
    driver.answer_file("/dev/full");
    driver.expect_message(kDiskFull, IDOK);
    Project_Manager manager(*project, options, {200, -1});
    EXPECT_FALSE(manager.run_export());
    EXPECT_TRUE(exports().empty());
}

// An export onto a file that is there: wherever the disk refuses the new text, and when the
// disk fills up, the old text stays byte for byte and nothing is left beside it.
TEST_F(Output_Managers, an_export_onto_a_file_keeps_it_until_the_new_text_is_whole) {
    const std::string target = scratch.file("model.txt");
    const std::string old_text = "the old text\n";
    const Writer_Plan long_text{2000, -1};
    constexpr int far_away = 1000000;
    // A dry run with the fault set too far off to strike. Each file operation lowers the
    // countdown, so the difference is the number of operations in one export: a countdown of
    // 999990 would mean 10.
    fault_point::fail_at(far_away);
    {
        Project_Manager manager(*project, options, long_text);
        ASSERT_TRUE(manager.run_to_file(target));
    }
    const int operations = far_away - fault_point::countdown();
    fault_point::fail_at(0);
    ASSERT_GE(operations, 4) << "create, write, force to the disk, rename";
    // Repeats the export once for each operation and makes the n-th one fail, so every step from
    // the first look at the target to the last is refused once.
    for (int n = 1; n <= operations; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(write_file_bytes(target, old_text));
        // The first operations make the new file (the target looked at, the file named in the
        // record of made files, made, noted): an output that cannot be opened.
        constexpr int making = 4;
        driver.expect_message(n <= making ? kOpenFailed : kDiskFull, IDOK);
        fault_point::fail_at(n);
        Project_Manager manager(*project, options, long_text);
        EXPECT_FALSE(manager.run_to_file(target));
        // Switched off before the checks, so that neither they nor the rewriting of the target at
        // the top of the next round meets the fault.
        fault_point::fail_at(0);
        EXPECT_EQ(read_file_bytes(target), old_text);
        EXPECT_EQ(folder_entries(scratch.path()), std::set<std::string>{"model.txt"});
    }
    ASSERT_TRUE(write_file_bytes(target, old_text));
    driver.expect_message(kDiskFull, IDOK);
    {
        Project_Manager manager(*project, options, long_text);
        // Lives only to the end of the block, so the file is read back and the folder listed after
        // it has been destroyed.
        const Full_Disk full(16);
        EXPECT_FALSE(manager.run_to_file(target));
    }
    EXPECT_EQ(read_file_bytes(target), old_text);
    EXPECT_EQ(folder_entries(scratch.path()), std::set<std::string>{"model.txt"});
}

TEST_F(Output_Managers, a_stopped_export_keeps_the_file_it_would_have_replaced) {
    const std::string target = scratch.file("model.txt");
    ASSERT_TRUE(write_file_bytes(target, "the old text\n"));
    driver.answer_file(target);
    driver.expect_message(kCancelled, IDOK);
    Project_Manager manager(*project, options, {10, 5});
    EXPECT_FALSE(manager.run_export());
    EXPECT_EQ(read_file_bytes(target), "the old text\n");
    EXPECT_EQ(folder_entries(scratch.path()), std::set<std::string>{"model.txt"});
}

TEST_F(Output_Managers, an_exported_file_has_the_mode_of_a_plain_create) {
    // A plain create asks for mode 0666, and the mask 027 takes away group write and all rights of
    // others, which leaves 0640.
    const Scoped_Umask umask(027);
    Project_Manager manager(*project, options, {2, -1});
    ASSERT_TRUE(manager.run_to_file(scratch.file("new.txt")));
    EXPECT_EQ(file_mode_of(scratch.file("new.txt")), 0640);
}

TEST_F(Output_Managers, an_unopenable_file_is_reported_once_and_options_come_back) {
    options.filter_pools = true;
    driver.expect_message(kOpenFailed, IDOK);
    Project_Manager manager(*project, options, {3, -1});
    EXPECT_FALSE(manager.run_to_file(scratch.file("no/such/folder/x.txt")));
    EXPECT_TRUE(options.filter_pools);
    // Still the 1 given to the constructor and not the 11 set by run_options_dialog(), which
    // run_to_file() does not go through.
    EXPECT_EQ(manager.kind(), 1U);
    EXPECT_TRUE(exports().empty());
}

TEST_F(Output_Managers, run_to_file_writes_without_filter_or_boxes) {
    options.filter_pools = true;
    Project_Manager manager(*project, options, {2, -1});
    EXPECT_TRUE(manager.run_to_file(scratch.file("plain.txt")));
    // The writer saw the pool filter off although the caller had it on, and the next check shows
    // the caller's setting restored.
    EXPECT_FALSE(manager.filter_seen);
    EXPECT_TRUE(options.filter_pools);
    EXPECT_EQ(read_file_bytes(scratch.file("plain.txt")), "line 0\nline 1\n");
    EXPECT_TRUE(exports().empty());
}

TEST_F(Output_Managers, cancelled_dialogs_make_no_file_and_no_box) {
    // Takes the names DUMP0.TXT to DUMP9.TXT, so the proposal has to move past the digits to the
    // letter a.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(write_file_bytes(scratch.file("DUMP" + std::to_string(i) + ".TXT"), "x"));
    }
    driver.answer_file(std::nullopt);
    {
        File_Manager manager(*project, {3, -1});
        EXPECT_FALSE(manager.run());
        EXPECT_TRUE(manager.cancelled());
    }
    ASSERT_EQ(driver.file_requests().size(), 1U);
    EXPECT_EQ(driver.file_requests()[0].file_name, "DUMPa.TXT");
    EXPECT_EQ(driver.file_requests()[0].default_ext, "TXT");
    EXPECT_FALSE(exists("DUMPa.TXT"));

    Project_Manager manager(*project, options, {3, -1});
    manager.options_cancelled = true;
    EXPECT_FALSE(manager.run_export());
    // The count is still 1 from the first manager, so cancelling the options ended the export
    // before a file dialog was opened.
    EXPECT_EQ(driver.file_requests().size(), 1U);
}

TEST_F(Output_Managers, the_proposed_name_can_be_taken_as_it_is) {
    driver.answer_file(scratch.file("DUMP0.TXT"));
    File_Manager manager(*project, {1, -1});
    EXPECT_TRUE(manager.run());
    EXPECT_EQ(read_file_bytes(scratch.file("DUMP0.TXT")), "line 0\n");
}

TEST_F(Output_Managers, the_clipboard_holds_the_text_and_its_terminator) {
    using namespace std::string_literals;
    {
        Clipboard_Manager manager(*project, {2, -1});
        EXPECT_TRUE(manager.run());
    }
    std::string bytes;
    ASSERT_TRUE(win_clipboard::get_data(CF_DSPTEXT, bytes));
    // The s suffix keeps the final zero byte, which a plain literal would lose on conversion to a
    // string. The data is two lines of 7 bytes and the terminator, 15 bytes in all.
    EXPECT_EQ(bytes, "line 0\nline 1\n\0"s);
    {
        // A job of no lines succeeds but puts nothing on the clipboard. The last check finds the
        // first text still there after this run and after the stopped one.
        Clipboard_Manager empty_copy(*project, {0, -1});
        EXPECT_TRUE(empty_copy.run());
    }
    {
        driver.expect_message(kCancelled, IDOK);
        Clipboard_Manager stopped(*project, {4, 1});
        EXPECT_FALSE(stopped.run());
    }
    ASSERT_TRUE(win_clipboard::get_data(CF_DSPTEXT, bytes));
    EXPECT_EQ(bytes, "line 0\nline 1\n\0"s);
}

} // namespace
