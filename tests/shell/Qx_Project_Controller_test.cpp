/*
 * Runs the project life cycle, from opening and saving to closing, recovery and auto-save, against
 * files in a scratch folder and with no window. The controller asks its questions of a toolkit
 * that answers from a queue and reports to a host that only records, so a test queues answers,
 * calls the controller, and then compares the status, the records and the files on disk. Some
 * tests add a second controller, a child process that is killed, or an injected file failure.
 * Every queued answer must be used by the end of a test.
 */
#include "shell/Qx_Project_Controller.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Left_Work.h"
#include "model/Qx_Note.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "platform/common/Fault_Point.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The life cycle runs here without a window or a display: the host records what the frame
// would show, and the toolkit answers the questions from a queue.
namespace {

constexpr Qx_Status kCancelled = Qx_Status::cancelled;

class Answering_Toolkit : public Qx_Op_Toolkit {
public:
    // Answers leave the queue in the order they were put in. The text is recorded before the queue
    // is looked at, so an unexpected question can still be inspected; it fails the test and is
    // answered with cancel, which lets the controller finish.
    Qx_User_Choice ask(const Qx_Op_Question& question) override {
        asked.push_back(question.text);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << question.text;
            return Qx_User_Choice::cancel;
        }
        const Qx_User_Choice answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<Qx_User_Choice> answers;
    std::vector<std::string> asked;
};

// Plays the frame's part: the fields without a leading action are set by the test to steer the
// answers, and the lists collect what the controller asked to have shown.
class Recording_Host : public Qx_Project_Host {
public:
    std::unique_ptr<Qx_Project> create_project(Qx_Status& out_status) override {
        std::unique_ptr<Test_Project> made = make_file_project();
        out_status = made == nullptr ? Qx_Status::out_of_memory : Qx_Status::no_error;
        return made;
    }
    // Nothing is converted. The suffix records whether success was to be reported, so \"/x/n.txt
    // (asked)\" and \"/x/n.txt\" tell the two ways of calling apart; the third argument is
    // ignored.
    Qx_Status convert_file(const std::string& path, bool report_success, Qx_Status) override {
        converted.push_back(path + (report_success ? " (asked)" : ""));
        return conversion;
    }
    bool drop_project_on_save_error() override { return drop_on_error; }
    bool choose_save_path(std::string& path) override {
        // An empty save_path plays the user cancelling the file dialog; the caller's path is then
        // left as it was.
        if (save_path.empty()) {
            return false;
        }
        path = save_path;
        return true;
    }
    void show_status(Qx_Status status) override { shown.push_back(status); }
    // Goes into both lists: shown counts how often the user was told something, and failed_opens
    // keeps the file that was named.
    void show_open_failure(const std::string& path, Qx_Status status) override {
        failed_opens.push_back(path);
        shown.push_back(status);
    }
    void close_project_windows(UI_Project_Info* layout) override {
        // A layout is passed only when the windows are to be remembered. The one window added,
        // with component 7, is what the recent list test finds again on reopening.
        if (layout != nullptr) {
            layout->add_window(50, 7, true);
        }
        ++windows_closed;
    }
    void show_project(bool open) override { states.push_back(open); }
    void show_file_state() override {}

    Qx_Status conversion = kCancelled;
    bool drop_on_error = false;
    std::string save_path;
    std::vector<std::string> converted;
    std::vector<Qx_Status> shown;
    std::vector<std::string> failed_opens;
    std::vector<bool> states;
    int windows_closed = 0;
};

class Controller : public ::testing::Test {
protected:
    // An answer left over means a question the test counted on was never asked.
    void TearDown() override { EXPECT_TRUE(toolkit.answers.empty()); }

    void modify() {
        // The returned reference is dropped at once; the project keeps the note and the modified
        // flag.
        life.project()->create_note("Budget").reset();
        ASSERT_TRUE(life.project()->is_project_modified());
    }

    Scratch_Dir dir;
    UI3_User_Options options;
    Answering_Toolkit toolkit;
    Recording_Host host;
    // Holds references to the host, the toolkit and the options, so it is declared after them and
    // is destroyed before them.
    Qx_Project_Controller life{host, toolkit, options};
};

// A second copy of the program (here a second controller with a store of its own) opens the
// first's project: it is told so; its save is refused while the first holds the file and, once
// the first saved over it and quit, asks before replacing that work, naming the file.
TEST_F(Controller, a_second_copy_asks_before_it_saves_over_the_firsts_work) {
    struct Row {
        const char* name;
        Qx_User_Choice answer;
        Qx_Status status;
        bool replaced;
    };
    const Row rows[] = {
        {"cancel", Qx_User_Choice::cancel, kCancelled, false},
        {"save as", Qx_User_Choice::no, Qx_Status::no_error, false},
        {"overwrite", Qx_User_Choice::yes, Qx_Status::no_error, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has a file of its own, so what one answer does to the disk cannot reach the
        // next row.
        const std::string path = dir.file(std::string(row.name) + ".TLM");
        ASSERT_EQ(life.open_file(path), Qx_Status::no_error);
        modify();
        ASSERT_EQ(life.save_project(), Qx_Status::no_error);

        Answering_Toolkit toolkit2;
        Recording_Host host2;
        host2.save_path = dir.file(std::string(row.name) + " (mine).TLM");
        Qx_Project_Controller second{host2, toolkit2, options};
        // Answers the notice that the file is open elsewhere, which comes during the open.
        toolkit2.answers.push_back(Qx_User_Choice::ok);
        ASSERT_EQ(second.open_file(path), Qx_Status::no_error);
        ASSERT_EQ(toolkit2.asked.size(), 1U);
        EXPECT_EQ(toolkit2.asked[0], "\"" + path +
                                         "\" is open in another copy of the program. You work "
                                         "on a copy of it here; while the other copy has it "
                                         "open, it cannot be saved over.");
        second.project()->create_note("Mine").reset();
        // While the first controller holds the file the refusal is a status shown by the host, not
        // a question, so no answer is queued for it.
        EXPECT_EQ(second.save_project(), Qx_Status::database_locked);
        EXPECT_EQ(host2.shown, std::vector<Qx_Status>{Qx_Status::database_locked});

        // The first saves again and lets go of the file. It is now free but differs from what the
        // second opened, which turns the refusal into a question.
        modify();
        ASSERT_EQ(life.save_project(), Qx_Status::no_error);
        life.discard_project();
        const std::string firsts = read_file_bytes(path);

        toolkit2.answers.push_back(row.answer);
        EXPECT_EQ(second.save_project(), row.status);
        ASSERT_EQ(toolkit2.asked.size(), 2U);
        EXPECT_TRUE(toolkit2.asked[1].starts_with("\"" + path + "\" has changed since this copy"))
            << toolkit2.asked[1];
        // The bytes must equal the first's work exactly when the row does not replace it: cancel
        // and \"save as\" leave them alone, overwrite changes them.
        EXPECT_EQ(read_file_bytes(path) == firsts, !row.replaced);
        // The second name appears on disk only for the answer no, which saves the work beside the
        // original.
        EXPECT_EQ(file_exists(host2.save_path) != 0, row.answer == Qx_User_Choice::no);
        EXPECT_EQ(host2.shown.size(), 1U); // the question is all the user sees
        EXPECT_TRUE(toolkit2.answers.empty());
    }
}

// A copy killed after an edit leaves its work in its working copy; the next start offers it:
// Yes opens it as an untitled, modified project with that edit, No removes it.
TEST_F(Controller, a_killed_copys_work_is_offered_at_the_start) {
    const std::string temp = dir.file("tmp");
    std::filesystem::create_directories(temp);
    // The working copies go to a private temporary folder, so the sweep finds those of this test
    // and no others. The variable is restored when the test ends.
    const Scoped_Env temp_env("TMPDIR", temp);
    const std::string path = dir.file("plan.TLM");
    ASSERT_EQ(life.open_file(path), Qx_Status::no_error);
    modify();
    ASSERT_EQ(life.save_project(), Qx_Status::no_error);
    life.discard_project();

    // No comes first because it removes the left copy; the second round then starts clean and
    // finds exactly one again.
    for (const Qx_User_Choice answer : {Qx_User_Choice::no, Qx_User_Choice::yes}) {
        // The pipe carries the last id the child used, the only thing the parent can compare the
        // recovered project with.
        int ids[2];
        ASSERT_EQ(pipe(ids), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ids[0]);
            Qx_Project_Controller killed{host, toolkit, options};
            if (!succeeded(killed.open_file(path))) {
                _exit(1);
            }
            killed.project()->create_note("Unsaved").reset();
            const std::uint32_t last = killed.project()->last_id();
            (void)!write(ids[1], &last, sizeof last);
            killed.keep_work(); // a few seconds on: the work reaches the working copy
            // SIGKILL cannot be caught, so no destructor runs and the working copy stays behind.
            // The _exit after it is reached only if the signal failed, and then the WIFSIGNALED
            // check fails.
            raise(SIGKILL);
            _exit(2);
        }
        // With the parent's write end closed, a child that dies early makes the read return 0
        // instead of blocking for ever.
        close(ids[1]);
        std::uint32_t last = 0;
        ASSERT_EQ(read(ids[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        close(ids[0]);
        int wstatus = 0;
        // The child must be gone before the sweep, or its working copy would still belong to a
        // live process.
        ASSERT_EQ(waitpid(child, &wstatus, 0), child);
        ASSERT_TRUE(WIFSIGNALED(wstatus));

        const std::vector<Qx_Left_Work> left = sweep_at_start();
        ASSERT_EQ(left.size(), 1U);
        toolkit.answers.push_back(answer);
        const Qx_Status opened = life.offer_left_work(left[0]);
        ASSERT_FALSE(toolkit.asked.empty());
        EXPECT_TRUE(toolkit.asked.back().find("\"" + path + "\"") != std::string::npos)
            << toolkit.asked.back();
        if (answer == Qx_User_Choice::no) {
            EXPECT_EQ(opened, kCancelled);
            EXPECT_EQ(life.project(), nullptr);
            EXPECT_FALSE(std::filesystem::exists(left[0].working_copy));
            EXPECT_TRUE(sweep_at_start().empty());
            continue;
        }
        ASSERT_EQ(opened, Qx_Status::no_error);
        ASSERT_NE(life.project(), nullptr);
        EXPECT_TRUE(life.untitled());
        EXPECT_TRUE(life.project()->is_project_modified());
        // The child created its note after the last save, so a matching last id shows that the
        // unsaved edit came through and not just the saved file.
        EXPECT_EQ(life.project()->last_id(), last);
        // The path the sweep reported is gone although the work is open, so the same work cannot
        // be offered twice.
        EXPECT_FALSE(std::filesystem::exists(left[0].working_copy));
        EXPECT_TRUE(sweep_at_start().empty()); // this copy works on it now
        life.discard_project();
    }
}

TEST_F(Controller, a_missing_file_becomes_a_new_project_with_the_extension_added) {
    ASSERT_EQ(life.open_file(dir.file("plant")), Qx_Status::no_error);
    ASSERT_NE(life.project(), nullptr);
    EXPECT_EQ(life.file_name(), dir.file("plant.TLM"));
    EXPECT_FALSE(life.untitled());
    EXPECT_EQ(host.states, std::vector<bool>{true});
}

// What the answer to "save changes?" does to a modified, named project.
TEST_F(Controller, the_save_prompt_decides_whether_the_project_goes) {
    struct Row {
        const char* name;
        Qx_User_Choice answer;
        Qx_Status status;
        bool project_stays;
        bool saved;
    };
    const Row rows[] = {
        {"yes saves and closes", Qx_User_Choice::yes, Qx_Status::no_error, false, true},
        {"no closes without saving", Qx_User_Choice::no, Qx_Status::no_error, false, false},
        {"cancel keeps it", Qx_User_Choice::cancel, kCancelled, true, false},
    };
    for (const Row& row : rows) {
        const std::string path = dir.file(std::string(row.name) + ".TLM");
        // The file does not exist yet, and opening it creates a named project without writing it.
        // That lets file_exists() below tell whether the answer led to a save.
        ASSERT_EQ(life.open_file(path), Qx_Status::no_error);
        modify();
        toolkit.answers.push_back(row.answer);
        EXPECT_EQ(life.close_project(), row.status) << row.name;
        EXPECT_EQ(life.project() != nullptr, row.project_stays) << row.name;
        EXPECT_EQ(file_exists(path) != 0, row.saved) << row.name;
        // Needed after the cancel row, which leaves its project open; after the other two there is
        // none left to discard.
        life.discard_project();
    }
    EXPECT_EQ(toolkit.asked.size(), 3U);
    EXPECT_EQ(toolkit.asked[0], "Do you want to save the changes you made to the file?");
}

TEST_F(Controller, an_untitled_project_asks_for_a_name_and_a_cancelled_name_keeps_it) {
    ASSERT_EQ(life.new_project(), Qx_Status::no_error);
    EXPECT_TRUE(life.untitled());
    EXPECT_EQ(life.save_project(), Qx_Status::no_error); // nothing changed: nothing to save
    modify();
    // save_path is still empty, so the host declines to name a file: the save counts as cancelled
    // and the project stays untitled and modified.
    EXPECT_EQ(life.save_project(), kCancelled);
    EXPECT_TRUE(life.untitled());
    host.save_path = dir.file("named.TLM");
    EXPECT_EQ(life.save_project(), Qx_Status::no_error);
    EXPECT_FALSE(life.untitled());
    EXPECT_EQ(life.file_name(), host.save_path);
    EXPECT_FALSE(life.project()->is_project_modified());
}

TEST_F(Controller, a_file_that_is_no_project_goes_to_the_converter) {
    const std::string path = dir.file("notes.txt");
    ASSERT_TRUE(write_file_bytes(path, "not a project\n"));
    // The host's conversion result starts out as cancelled, which plays the user declining.
    EXPECT_EQ(life.open_file(path), kCancelled);
    EXPECT_EQ(life.project(), nullptr);
    EXPECT_TRUE(host.shown.empty()); // a declined conversion has told the user already
    // A converter failing with a record mismatch has told nobody: the failure is shown, and
    // not taken for a cancel although the two once shared a number.
    host.conversion = Qx_Status::record_mismatch;
    EXPECT_EQ(life.open_file(path), Qx_Status::record_mismatch);
    EXPECT_EQ(life.project(), nullptr);
    EXPECT_EQ(host.shown, std::vector<Qx_Status>{Qx_Status::record_mismatch});
    host.conversion = Qx_Status::no_error;
    EXPECT_EQ(life.open_file(path, true), Qx_Status::no_error);
    EXPECT_TRUE(life.untitled());
    // The second argument of open_file turns the success report off: the two calls without it are
    // recorded as asked, the last one is not.
    EXPECT_EQ(host.converted,
              (std::vector<std::string>{path + " (asked)", path + " (asked)", path}));
}

TEST_F(Controller, closing_a_named_project_puts_it_with_its_windows_on_the_recent_list) {
    ASSERT_EQ(life.open_file(dir.file("a.TLM")), Qx_Status::no_error);
    ASSERT_EQ(life.close_project(), Qx_Status::no_error);
    ASSERT_EQ(life.open_file(dir.file("b.TLM")), Qx_Status::no_error);
    ASSERT_EQ(life.close_project(), Qx_Status::no_error);
    ASSERT_EQ(life.new_project(), Qx_Status::no_error); // untitled: not listed when it goes
    life.tear_down_project();
    EXPECT_EQ(std::string(life.recent().entry(1)), dir.file("b.TLM"));
    EXPECT_EQ(std::string(life.recent().entry(2)), dir.file("a.TLM"));
    // Entries count from 1, and a place past the end gives null. Two named projects were closed,
    // so the third is empty.
    EXPECT_EQ(life.recent().entry(3), nullptr);

    UI_Project_Info entry;
    // Entry 2 is a.TLM, which moves to the top as it opens. The entry passed in receives the
    // stored windows, in the order in which to reopen them.
    ASSERT_EQ(life.reopen_recent(2, entry), Qx_Status::no_error);
    EXPECT_EQ(life.file_name(), dir.file("a.TLM"));
    EXPECT_EQ(std::string(life.recent().entry(1)), dir.file("a.TLM"));
    ASSERT_EQ(entry.reopen_order().size(), 1U);
    EXPECT_EQ(entry.reopen_order().front()->component_id, 7);
    // Only two entries exist, so asking for the fourth is treated as a cancel.
    EXPECT_EQ(life.reopen_recent(4, entry), kCancelled);
}

// Whichever file operation of an open fails (a full temporary folder among them), the user is
// told once: a message naming the file, or the converter's own word for a file it tried; no
// project is left open.
TEST_F(Controller, every_failed_open_is_told_once) {
    const std::string path = dir.file("plan.TLM");
    ASSERT_EQ(life.open_file(path), Qx_Status::no_error);
    modify();
    ASSERT_EQ(life.save_project(), Qx_Status::no_error);
    life.discard_project();
    int failures = 0;
    // Lets the first file operation fail, then the second, and so on. The loop ends when n is
    // larger than the number of operations in an open: the fault never fires and the open
    // succeeds.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        host.shown.clear();
        host.failed_opens.clear();
        host.converted.clear();
        fault_point::fail_at(n);
        const Qx_Status opened = life.open_file(path);
        // Read before the fault is switched off on the next line, since afterwards a fault that
        // fired could not be told from one that did not.
        const bool fired = !fault_point::armed();
        fault_point::fail_at(0);
        if (!fired) {
            EXPECT_EQ(opened, Qx_Status::no_error);
            break;
        }
        if (succeeded(opened)) {
            life.discard_project(); // a refusal the open goes on without
            continue;
        }
        ++failures;
        EXPECT_EQ(life.project(), nullptr);
        // A failure goes either to the host as a message or to the converter, never to both and
        // never to neither. A converter that returns cancelled adds nothing to shown, so the sum
        // stays 1.
        EXPECT_EQ(host.shown.size() + host.converted.size(), 1U);
        for (const std::string& named : host.failed_opens) {
            EXPECT_EQ(named, path);
        }
    }
    life.discard_project();
    // Guards the loop itself: were no faults to fire, it would end on the first turn without
    // having checked anything.
    EXPECT_GT(failures, 5);
}

TEST_F(Controller, auto_save_waits_for_its_interval_and_for_running_jobs) {
    options.auto_save = true;
    options.auto_save_interval = 60;
    ASSERT_EQ(life.open_file(dir.file("auto.TLM")), Qx_Status::no_error);
    // Milliseconds: 1,000 plus the 60 second interval makes 61,000 the first moment a save is due.
    life.set_auto_save_start(1000);
    modify();
    life.idle(60'999, false);
    EXPECT_TRUE(life.project()->is_project_modified());
    // The save is due, but the second argument says a job is running. The turn that is passed over
    // does not use up the interval: the next call, at the same time and without a job, saves.
    life.idle(61'000, true);
    EXPECT_TRUE(life.project()->is_project_modified());
    life.idle(61'000, false);
    EXPECT_FALSE(life.project()->is_project_modified());
    EXPECT_NE(file_exists(dir.file("auto.TLM")), 0);
}

} // namespace
