/*
 * Drives the main frame with no user at it: a manual clock stands in for time, a scripted driver
 * answers dialogs, and a recorded opener takes help pages. A test calls start(), which creates the
 * frame and runs the start-up wait to its end, then queues the dialog answers and dispatches
 * commands the way the menu would. Results are read back from the status pane, the File menu, the
 * options file, the project files or a save counter. Answers must be queued before the command
 * that needs them, because the dialog is met inside the dispatch. TearDown turns what the driver
 * complained about into test failures.
 */
#include "shell/Qx_Main_Window.h"
#include "shell/UI_Job_Status.h"

#include "model/Db_If_Bt_Win.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Note.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "options/Options_File.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TGadgetWindow.h"
#include "platform/ui/Win_App.h"
#include "shell/UI_Status_Bar.h"
#include "tests/model/Test_Project.h"
#include "tests/shell/Recording_Support.h"
#include "tests/support/Scratch_Dir.h"

#include "platform/settings/Win_Profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kNotProject = "Input file is not a valid project file.";
constexpr const char* kSaveChanges = "Do you want to save the changes you made to the file?";

// The generic frame over test projects: on files, or in memory where saves are counted.
class Test_Frame : public Qx_Main_Window {
public:
    // The base constructor runs before support_ is constructed, so it is handed nothing but an
    // address; the object behind it can be used only once this constructor is done.
    explicit Test_Frame(bool in_memory = false)
        : Qx_Main_Window("Kalvex", &support_), in_memory_(in_memory) {}

    // The base sets the window up first, then the status bar is installed, which file_pane() in
    // the fixture reads. The menu pair 1000 and 1005 is the same one show_no_project_state()
    // assigns, so the frame starts in the state it returns to after a close.
    void SetupWindow() override {
        Qx_Main_Window::SetupWindow();
        install_status_bar();
        note_toolbar(add_gadget_bar(std::make_unique<TGadgetWindow>(*this)));
        assign_frame_menu(1000, 1005);
    }

    // Handed out through startup_file_name(), so it has to be set between construction and
    // Create(). Empty stands for no start-up file.
    std::string startup;
    // Gives 0 until an in-memory project has been made, and stays 0 for a frame on files, since
    // only create_project() hands store_ out to be filled.
    int memory_saves() const { return store_ == nullptr ? 0 : store_->saves; }

    using Qx_Main_Window::set_startup_wait;

protected:
    void print_model() override {}
    bool drop_project_on_save_error() override { return false; }
    void new_model_diagram() override {}
    // Opens nothing: it notes the request together with the zoom state the frame holds at that
    // moment, so the order and state of reopened windows can be compared as plain values.
    void open_child_window(int kind, std::uint32_t id) override {
        opened.push_back({kind, id, next_window_maximised()});
    }
    void set_class_icon() override {}

public:
    struct Opened {
        int kind;
        std::uint32_t id;
        bool maximised;
        bool operator==(const Opened&) const = default;
    };
    std::vector<Opened> opened;

protected:
    // Picks the kind of project by in_memory_. A null result is turned into out_of_memory before
    // the pointer is handed over, so status and pointer agree.
    std::unique_ptr<Qx_Project> create_project(Qx_Status& out_status) override {
        std::unique_ptr<Test_Project> made =
            in_memory_ ? make_memory_project(store_) : make_file_project();
        out_status = made == nullptr ? Qx_Status::out_of_memory : Qx_Status::no_error;
        return made;
    }
    void show_no_project_state() override { assign_frame_menu(1000, 1005); }
    void show_project_state() override { assign_frame_menu(1001, 1006); }
    void show_opened_project(bool) override {}
    std::string startup_file_name() const override { return startup; }

private:
    Recording_Support support_;
    bool in_memory_;
    // A plain pointer to the store behind the in-memory project. This class never frees it; it
    // only reads the save count through it.
    Memory_Store* store_ = nullptr;
};

// A child window that reports its kind, id and zoom state when the frame asks.
class Test_Child : public TMDIChild {
public:
    // The handler keeps a reference to the frame but copies of the other values, so the frame must
    // outlive the child. The record is pushed into the frame from inside the message, so the order
    // in which children are asked is the order of the records.
    Test_Child(Qx_Main_Window& frame, int kind, std::int32_t id, bool maximised)
        : TMDIChild(frame, "child") {
        on_message(frame_msg::store_window_record, [&frame, kind, id, maximised](WPARAM, LPARAM) {
            UI_Window_Record record;
            record.window_kind = kind;
            record.component_id = id;
            record.maximised = maximised;
            frame.add_window_record(record);
            return LRESULT{0};
        });
    }
};

// Member order matters here: the driver's callback appends to failures, so failures is declared
// before it, and the frame is declared after both and is destroyed before them.
class Frame_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Configuration kept under the user's XDG folder goes to the scratch folder instead, so
        // each test starts without earlier options. It has to be in place before a frame is
        // created.
        config_home_.emplace("XDG_CONFIG_HOME", dir.path());
        win_app::set_clock(&clock);
        // Help pages are recorded instead of being opened, and 0 is returned to the caller as the
        // result.
        set_document_opener([this](const std::string& page) {
            opened_pages.push_back(page);
            return 0;
        });
    }
    // The frame goes first, while the clock, the opener and the environment it may use are still
    // in place, and messages posted on its way out are delivered next. The opener and the clock
    // are then unhooked because both refer to this fixture. check_done() comes before the loop so
    // that what it reports is in the list too.
    void TearDown() override {
        frame.reset();
        win_app::deliver_posted();
        set_document_opener(nullptr);
        win_app::set_clock(nullptr);
        config_home_.reset();
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    // Makes the frame and runs its start-up through the splash wait.
    Test_Frame& start(bool in_memory = false, const std::string& startup = "") {
        // Builds a frame the tests can use at once. It uses EXPECT, not ASSERT, because a fatal
        // assertion can only stand in a function returning void. A second call in one test works
        // on the same clock and configuration folder, which is how a restart is played.
        frame = std::make_unique<Test_Frame>(in_memory);
        frame->startup = startup;
        // Set before Create() so that the start-up sees it; the tests count on beginning without a
        // project, with the pane at \"[None]\".
        frame->desktop().user_options().auto_create_project = false;
        EXPECT_TRUE(frame->Create());
        win_app::deliver_posted();
        // Moving the clock runs nothing by itself; the timers that have come due fire in
        // run_due_timers().
        clock.advance(Qx_Main_Window::startup_wait_ms);
        win_app::run_due_timers();
        EXPECT_TRUE(frame->startup_finished());
        return *frame;
    }

    std::string file_pane() const { return frame->status_bar()->GetText(UI_Status_Bar::file_pane); }

    // New, then Save As under path.
    void make_named(const std::string& path) {
        // The new project is untitled, so Save As is what gives it a name. The ASSERTs leave only
        // this helper on failure; the calling test goes on.
        frame->dispatch_command(frame_cmd::new_project, kCommandFromMenu);
        driver.answer_file(path);
        frame->dispatch_command(frame_cmd::save_as, kCommandFromMenu);
        ASSERT_NE(frame->project(), nullptr);
        ASSERT_FALSE(frame->untitled());
    }

    std::vector<std::string> recent_labels() {
        std::vector<std::string> out;
        // Reads the labels off the live menu, top to bottom. Without a widget or a File menu the
        // list is empty rather than an error.
        QMenu* file = frame->widget() == nullptr ? nullptr : frame_file_menu();
        if (file == nullptr) {
            return out;
        }
        for (QAction* a : file->actions()) {
            // Recent entries are told from other items by a digit after the ampersand: \"&1:
            // /x/a\" is taken, while a label such as \"&Open\" is passed over.
            if (a->text().startsWith('&') && a->text().size() > 1 && a->text()[1].isDigit()) {
                out.push_back(a->text().toStdString());
            }
        }
        return out;
    }

    QMenu* frame_file_menu() {
        // The menu is found through its Exit item. An action can be attached to other objects as
        // well as menus, so the cast picks out the first one that is a menu; null means there is
        // none.
        QAction* exit_action = frame->menu_action(frame_cmd::exit);
        if (exit_action == nullptr || exit_action->associatedObjects().isEmpty()) {
            return nullptr;
        }
        for (QObject* o : exit_action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(o)) {
                return menu;
            }
        }
        return nullptr;
    }

    Scratch_Dir dir;
    Manual_Clock clock;
    std::vector<std::string> failures;
    std::vector<std::string> opened_pages;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    std::unique_ptr<Test_Frame> frame;

private:
    // Optional so that the variable can be set in SetUp and put back in TearDown at a chosen
    // point, after the frame is gone.
    std::optional<Scoped_Env> config_home_;
};

TEST_F(Frame_Test, status_panes_for_no_project_an_unmodified_and_a_modified_one) {
    start();
    struct Row {
        const char* state;
        std::string expected;
    };
    // The panes are collected first and compared at the end, so one wrong state does not keep the
    // later ones from being reported.
    std::vector<Row> seen;
    seen.push_back({"no project", file_pane()});
    make_named(dir.file("Plant.TLM"));
    seen.push_back({"named, saved", file_pane()});
    frame->project()->set_project_modified();
    // The flag was set directly and not through an edit scope, so the test itself sends the change
    // message before it reads the pane.
    frame->SendMessage(frame_msg::project_changed);
    seen.push_back({"named, modified", file_pane()});
    driver.expect_message(kSaveChanges, IDNO);
    frame->dispatch_command(frame_cmd::close, kCommandFromMenu);
    seen.push_back({"closed", file_pane()});

    const std::vector<Row> expected = {
        {"no project", "[None]"},
        {"named, saved", "Plant"},
        {"named, modified", "+ Plant"},
        {"closed", "[None]"},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].expected, expected[i].expected) << expected[i].state;
    }
}

// A record over the store's 64 KB is refused at the save; the project stays under the name it
// had, and no file is left under the refused one.
TEST_F(Frame_Test, a_refused_save_as_keeps_the_project_name) {
    start();
    make_named(dir.file("Plant.TLM"));
    {
        const Qx_Ref<Qx_Note> note = frame->project()->create_note("Long");
        // 70 * 1024 is 71,680 characters, over the 65,536 bytes of a 64 KB record. The inner block
        // lets go of the note before the save is tried.
        note->description()->replace_text(std::string(70 * 1024, 'x'));
    }
    frame->SendMessage(frame_msg::project_changed);
    ASSERT_EQ(file_pane(), "+ Plant");
    // Both the file name and the message are queued ahead, as one Save As meets them in turn: the
    // name is chosen, then the write is refused.
    driver.answer_file(dir.file("Huge.TLM"));
    driver.expect_message("A record size exceeds Btrieve buffer size (64k). Project can only be "
                          "saved as text file.",
                          IDOK);
    frame->dispatch_command(frame_cmd::save_as, kCommandFromMenu);
    ASSERT_NE(frame->project(), nullptr);
    EXPECT_EQ(file_pane(), "+ Plant");
    EXPECT_EQ(frame->file_name(), dir.file("Plant.TLM"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Huge.TLM")));
}

TEST_F(Frame_Test, an_edit_puts_the_modified_mark_up_at_once) {
    start();
    make_named(dir.file("Plant.TLM"));
    ASSERT_EQ(file_pane(), "Plant");
    {
        // Creating the note already sets the modified flag, so when the empty scope ends there is
        // a change the pane could show. The flag is cleared only afterwards; a notice sent by the
        // empty scope would have come while the flag was still set.
        const Qx_Ref<Qx_Note> note = frame->project()->create_note("n");
        { const Qx_Edit_Scope nothing(*frame->project()); }
        frame->project()->set_project_modified(false);
        EXPECT_EQ(file_pane(), "Plant") << "an edit that touched nothing tells nothing";
        // The frame is told when this scope ends, which is why the pane is read after the block.
        // Declared after the note, the scope ends first, while the note is still held.
        Qx_Edit_Scope edit(*frame->project());
        edit.touch(note.get());
    }
    EXPECT_EQ(file_pane(), "+ Plant");
}

// A change has the work reach the working copy's file keep_delay_ms after it, without any input
// meanwhile; a command that runs when the time comes (an edit under way) is waited for.
TEST_F(Frame_Test, a_change_reaches_the_working_copy_on_its_own_timer) {
    start();
    make_named(dir.file("Plant.TLM"));
    Qx_Project& project = *frame->project();
    // The cast is unchecked and holds only for a frame on files, which start() makes by default;
    // an in-memory project has a different store.
    const std::string working =
        static_cast<Db_If_Bt_Win&>(project.store()).working_path(project.file_handle());
    // The scope ends as the lambda returns, so the delay to the working copy counts from the call,
    // the clock standing still meanwhile.
    const auto edit_note = [&project](const char* name) {
        const Qx_Ref<Qx_Note> note = project.create_note(name);
        Qx_Edit_Scope edit(project);
        edit.touch(note.get());
    };
    const auto wait = [this](std::uint64_t ms) {
        clock.advance(ms);
        win_app::run_due_timers();
    };
    // The print is taken before the edit, so any later write to the working copy shows as a
    // difference in bytes.
    File_Print kept = file_print(working);
    edit_note("first");
    // Stops one millisecond short of the delay; the single millisecond that follows lands exactly
    // on it, which pins the time from both sides.
    wait(Qx_Project_Controller::keep_delay_ms - 1);
    EXPECT_TRUE(same_bytes(kept, working)) << "kept before its time";
    wait(1);
    EXPECT_FALSE(same_bytes(kept, working)) << "not kept on time";

    kept = file_print(working);
    edit_note("second");
    {
        // The open scope is the command under way. The wait covers the full delay and one retry,
        // so the timer comes due with the scope still open and must put the work off more than
        // once.
        Qx_Edit_Scope command(project);
        command.touch(project.create_note("third").get());
        wait(Qx_Project_Controller::keep_delay_ms + Qx_Main_Window::keep_retry_ms);
        EXPECT_TRUE(same_bytes(kept, working)) << "kept in the middle of a command";
    }
    // With the scope ended, one more retry period is enough; the full delay does not start again.
    wait(Qx_Main_Window::keep_retry_ms);
    EXPECT_FALSE(same_bytes(kept, working)) << "not kept once the command ended";
}

// The recent list reaches the options file as it changes, not only when the frame closes.
TEST_F(Frame_Test, the_recent_list_is_in_the_options_file_at_once) {
    start();
    make_named(dir.file("a.TLM"));
    frame->dispatch_command(frame_cmd::close, kCommandFromMenu);
    // One idle pass is run and the frame stays alive, so what is read below cannot come from the
    // frame's closing.
    frame->IdleAction(0);
    UI3_Desktop_Options stored;
    ASSERT_EQ(load_options_file(stored, options_file_path()), Qx_Status::no_error);
    // Slot 0 is the most recent entry. The file keeps the full path with its extension, while the
    // menu labels drop it.
    EXPECT_EQ(stored.projects[0].path, dir.file("a.TLM"));
}

int visible_dialogs() {
    int count = 0;
    // Looks through every widget of the process, so a dialog left over from elsewhere would be
    // counted as well; the tests expect exactly 0 or 1.
    for (QWidget* w : QApplication::allWidgets()) {
        if (qobject_cast<QDialog*>(w) != nullptr && w->isVisible()) {
            ++count;
        }
    }
    return count;
}

TEST_F(Frame_Test, the_splash_shows_through_the_wait_only_without_a_start_up_file) {
    // start() would run past the wait, so the frame is built by hand here to look at it while the
    // splash is still up and the frame is disabled.
    frame = std::make_unique<Test_Frame>();
    frame->desktop().user_options().auto_create_project = false;
    ASSERT_TRUE(frame->Create());
    frame->ShowWindow(SW_SHOW);
    win_app::deliver_posted();
    EXPECT_EQ(visible_dialogs(), 1);
    EXPECT_FALSE(frame->IsWindowEnabled());
    clock.advance(Qx_Main_Window::startup_wait_ms);
    win_app::run_due_timers();
    EXPECT_EQ(visible_dialogs(), 0);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(frame->project(), nullptr);
}

TEST_F(Frame_Test, untitled_project_shows_its_default_name) {
    start();
    frame->dispatch_command(frame_cmd::new_project, kCommandFromMenu);
    EXPECT_TRUE(frame->untitled());
    EXPECT_EQ(file_pane(), "NONAME");
}

TEST_F(Frame_Test, recent_projects_are_listed_most_recent_first_and_reopening_moves_to_top) {
    start();
    // The mixed case is deliberate input: \"b.tlm\" must lose its lower-case extension in the
    // label just as the upper-case ones do. Closing a, b, C in turn gives C, b, a.
    for (const char* name : {"a.TLM", "b.tlm", "C.TLM"}) {
        make_named(dir.file(name));
        frame->dispatch_command(frame_cmd::close, kCommandFromMenu);
    }
    const std::string d = dir.path();
    EXPECT_EQ(recent_labels(),
              (std::vector<std::string>{"&1: " + d + "/C", "&2: " + d + "/b", "&3: " + d + "/a"}));

    // Command offsets count from 0, so +2 is the third label, a. Opening it moves it ahead of the
    // other two, which keep their order: a, C, b.
    frame->dispatch_command(frame_cmd::recent_first + 2, kCommandFromMenu);
    EXPECT_EQ(frame->file_name(), dir.file("a.TLM"));
    EXPECT_EQ(recent_labels(),
              (std::vector<std::string>{"&1: " + d + "/a", "&2: " + d + "/C", "&3: " + d + "/b"}));

    // Exit writes the list; the next start reads it back in the same order.
    frame->dispatch_command(frame_cmd::exit, kCommandFromMenu);
    win_app::deliver_posted();
    // The old frame is destroyed before the next is made, and the configuration folder stays the
    // same, so the second list can only come from the options file.
    frame.reset();
    start();
    EXPECT_EQ(recent_labels(),
              (std::vector<std::string>{"&1: " + d + "/a", "&2: " + d + "/C", "&3: " + d + "/b"}));
}

TEST_F(Frame_Test, a_recent_project_reopens_its_windows_with_the_top_one_on_top) {
    start();
    make_named(dir.file("layout.TLM"));
    // Made in this order, the last made is on top: records go top first (30, 20, 10).
    frame->add_child(std::make_unique<Test_Child>(*frame, 50, 10, false));
    frame->add_child(std::make_unique<Test_Child>(*frame, 51, 20, true));
    frame->add_child(std::make_unique<Test_Child>(*frame, 50, 30, false));
    frame->dispatch_command(frame_cmd::close, kCommandFromMenu);
    // Lets messages posted by the close run before the child list is checked for being empty.
    win_app::deliver_posted();
    EXPECT_TRUE(frame->children().empty());

    frame->dispatch_command(frame_cmd::recent_first, kCommandFromMenu);
    ASSERT_NE(frame->project(), nullptr);
    // Tenth record down to the first, so the window that was on top is opened last.
    const std::vector<Test_Frame::Opened> expected = {
        {50, 10, false}, {51, 20, true}, {50, 30, false}};
    EXPECT_EQ(frame->opened, expected);
    EXPECT_EQ(recent_labels(), std::vector<std::string>{"&1: " + dir.file("layout")});
}

TEST_F(Frame_Test, closing_during_the_start_up_wait_keeps_the_options_file) {
    start();
    make_named(dir.file("kept.TLM"));
    // CanClose() is what gets the options written here; the bytes read next are the reference, and
    // they must not be empty or the comparison at the end would prove nothing.
    ASSERT_TRUE(frame->CanClose());
    frame.reset();
    const std::string before = read_file_bytes(options_file_path());
    ASSERT_FALSE(before.empty());

    // The clock is not moved after this Create(), so the frame stays inside its start-up wait when
    // it is asked to close.
    frame = std::make_unique<Test_Frame>();
    ASSERT_TRUE(frame->Create());
    win_app::deliver_posted();
    EXPECT_TRUE(frame->CanClose()); // before the options were read
    EXPECT_EQ(read_file_bytes(options_file_path()), before);
}

TEST_F(Frame_Test, auto_save_fires_after_the_interval_and_not_before) {
    Test_Frame& f = start(true);
    f.desktop().user_options().auto_save = true;
    // The interval is in seconds while the clock counts milliseconds, so 300 means 300,000 on the
    // clock.
    f.desktop().user_options().auto_save_interval = 300;
    make_named(dir.file("auto.TLM"));
    const int after_save_as = f.memory_saves();
    ASSERT_EQ(after_save_as, 1);

    // The interval runs from the frame's construction (the clock then read 0), then from the
    // last time auto-save fired; manual saves do not restart it.
    clock.advance(300'000 - 1 - clock.now_ms());
    f.IdleAction(0);
    EXPECT_EQ(f.memory_saves(), after_save_as);
    // The clock moves from 299,999 to 300,000, the first moment at which the interval has passed.
    clock.advance(1);
    f.IdleAction(0);
    EXPECT_EQ(f.memory_saves(), after_save_as + 1); // saved though not modified
    // The last firing was at 300,000, so the next is due at 600,000; this stops at 599,999. The
    // idle count is now 1, so the check is not tied to the first idle call.
    clock.advance(299'999);
    f.IdleAction(1);
    EXPECT_EQ(f.memory_saves(), after_save_as + 1);
    clock.advance(1);
    f.IdleAction(1);
    EXPECT_EQ(f.memory_saves(), after_save_as + 2);

    f.desktop().user_options().auto_save = false;
    // More than three intervals go by, so a save that ignored the switched-off option would show
    // in the counter.
    clock.advance(1'000'000);
    f.IdleAction(0);
    EXPECT_EQ(f.memory_saves(), after_save_as + 2);
}

TEST_F(Frame_Test, a_file_that_is_no_project_shows_its_status_once_and_leaves_no_project) {
    start();
    ASSERT_TRUE(write_file_bytes(dir.file("notes.TLM"), "Tellum Neutral Text; Version:2.20;\n"));
    // The message is scripted once, while the status also comes back to the caller, so it has to
    // be shown by the open itself and not a second time.
    driver.expect_message(
        "\"" + dir.file("notes.TLM") + "\" could not be opened.\n\n" + kNotProject, IDOK);
    EXPECT_EQ(frame->open_project_file(dir.file("notes.TLM")), Qx_Status::not_project_file);
    EXPECT_EQ(frame->project(), nullptr);
    EXPECT_TRUE(frame->file_name().empty());
    EXPECT_EQ(file_pane(), "[None]");
}

TEST_F(Frame_Test, a_missing_start_up_file_becomes_a_new_project_with_the_extension_added) {
    const std::string name = dir.file("Fresh");
    // The name has no extension and no file behind it. The frame is built by hand because start()
    // would skip the wait that is examined here.
    frame = std::make_unique<Test_Frame>();
    frame->startup = name;
    ASSERT_TRUE(frame->Create());
    frame->ShowWindow(SW_SHOW);
    win_app::deliver_posted();
    EXPECT_EQ(visible_dialogs(), 0);        // opened before the splash, which then stays hidden
    EXPECT_FALSE(frame->IsWindowEnabled()); // held through the splash wait
    // The project is open already, yet the wait still runs its full length: unfinished one
    // millisecond before the end, finished on it.
    clock.advance(Qx_Main_Window::startup_wait_ms - 1);
    win_app::run_due_timers();
    EXPECT_FALSE(frame->startup_finished());
    clock.advance(1);
    win_app::run_due_timers();
    EXPECT_TRUE(frame->startup_finished());
    EXPECT_TRUE(frame->IsWindowEnabled());
    ASSERT_NE(frame->project(), nullptr);
    EXPECT_EQ(frame->file_name(), name + ".TLM");
    EXPECT_EQ(file_pane(), "Fresh");
}

TEST_F(Frame_Test, cancel_at_the_save_prompt_keeps_the_project_and_the_frame) {
    start();
    make_named(dir.file("keep.TLM"));
    frame->project()->set_project_modified();
    driver.expect_message(kSaveChanges, IDCANCEL);
    // Asking whether the frame may close is also what closes the project: Cancel leaves both
    // alone, and after No the project is gone although the frame object is still there.
    EXPECT_FALSE(frame->CanClose());
    EXPECT_NE(frame->project(), nullptr);
    driver.expect_message(kSaveChanges, IDNO);
    EXPECT_TRUE(frame->CanClose());
    EXPECT_EQ(frame->project(), nullptr);
}

TEST_F(Frame_Test, f1_on_a_highlighted_menu_item_shows_its_help_and_does_not_run_it) {
    start();
    QMenu* file = frame_file_menu();
    ASSERT_NE(file, nullptr);
    QAction* open = frame->menu_action(frame_cmd::open);
    ASSERT_NE(open, nullptr);
    // The menu has to be really open with an item highlighted, since the help request takes its
    // topic from that item and then closes the menu.
    file->popup(QPoint(0, 0));
    file->setActiveAction(open);
    ASSERT_EQ(QApplication::activePopupWidget(), file);

    EXPECT_TRUE(frame->EvCommand(CM_HELP, BN_CLICKED)); // F1, as the keyboard hook sends it
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Running Open would have asked the driver for a file, so an empty request list shows the
    // command was held back.
    EXPECT_TRUE(driver.file_requests().empty());
    EXPECT_FALSE(frame->context_help_mode());
    ASSERT_EQ(opened_pages.size(), 1U);
    EXPECT_NE(opened_pages[0].find("/help/201.html"), std::string::npos);
}

TEST_F(Frame_Test, context_help_mode_shows_the_commands_topic_instead_of_running_it) {
    start();
    // The mode lasts for one command: Open shows its topic and switches the mode off, so the Help
    // command after it gets its own page, 441.
    frame->set_context_help_mode(true);
    frame->dispatch_command(frame_cmd::open, kCommandFromMenu);
    EXPECT_TRUE(driver.file_requests().empty());
    EXPECT_FALSE(frame->context_help_mode());
    ASSERT_EQ(opened_pages.size(), 1U);
    EXPECT_NE(opened_pages[0].find("/help/201.html"), std::string::npos);

    frame->dispatch_command(frame_cmd::help, kCommandFromAccelerator);
    ASSERT_EQ(opened_pages.size(), 2U);
    EXPECT_NE(opened_pages[1].find("/help/441.html"), std::string::npos);

    // F1 arrives from the keyboard hook as the dialogs' Help button (231), which is Print in
    // the frame's menus; the frame answers it with help all the same.
    EXPECT_TRUE(frame->EvCommand(CM_HELP, BN_CLICKED));
    ASSERT_EQ(opened_pages.size(), 3U);
    EXPECT_NE(opened_pages[2].find("/help/441.html"), std::string::npos);
}

} // namespace

namespace {

// While a job runs its reader or writer works on the project and its window lets messages
// through: no command may close, replace or save the project under it, nor may auto-save.
TEST_F(Frame_Test, project_commands_wait_while_a_job_runs) {
    Test_Frame& f = start(true);
    f.desktop().user_options().auto_save = true;
    f.desktop().user_options().auto_save_interval = 60;
    // A recent entry that could replace the busy project.
    make_named(dir.file("other.TLM"));
    f.dispatch_command(frame_cmd::close, kCommandFromMenu);
    make_named(dir.file("busy.TLM"));
    Qx_Project* project = f.project();
    const int saves = f.memory_saves();
    // make_named() has already asked for files, so the count is compared with this value rather
    // than with zero.
    const std::size_t file_requests = driver.file_requests().size();
    {
        // The job counts as running for as long as this object lives; the block ends it, and the
        // Close after the block goes through.
        UI_Job_Status job(&f);
        for (unsigned id :
             {frame_cmd::close, frame_cmd::new_project, frame_cmd::toolbar_new, frame_cmd::open,
              frame_cmd::toolbar_open, frame_cmd::recent_first, frame_cmd::recent_first + 1,
              frame_cmd::save, frame_cmd::save_as, frame_cmd::exit, frame_cmd::close_all}) {
            f.dispatch_command(id, kCommandFromMenu);
            EXPECT_EQ(f.project(), project) << "command " << id;
            EXPECT_EQ(f.file_name(), dir.file("busy.TLM")) << "command " << id;
        }
        EXPECT_FALSE(f.CanClose());
        // An hour passes against an interval of 60 seconds, so auto-save is long due and only the
        // running job holds it back.
        clock.advance(3'600'000);
        f.IdleAction(0);
        EXPECT_EQ(f.memory_saves(), saves);
        EXPECT_EQ(driver.file_requests().size(), file_requests);
    }
    // The project was saved and not changed since, so no save prompt is scripted for this close.
    f.dispatch_command(frame_cmd::close, kCommandFromMenu);
    EXPECT_EQ(f.project(), nullptr);
}

} // namespace

namespace {

// The settings name the install folder; without them it is the program's own folder, wherever
// the program was started from.
TEST_F(Frame_Test, install_folder_from_the_settings_or_the_program_folder) {
    const std::filesystem::path started_in = std::filesystem::current_path();
    // Starting from the scratch folder would expose an install folder taken from the current
    // directory. The directory belongs to the whole process, so it is put back before any check
    // can leave the test.
    std::filesystem::current_path(dir.path());
    start();
    std::filesystem::current_path(started_in);
    // On Linux this link leads to the running executable, whatever the current directory is.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(frame->install_folder(), program.parent_path().string() + "/");
    ASSERT_TRUE(WritePrivateProfileString("KALVEX_7_N", "install_dir", "/opt/kalvex", "vorn.ini"));
    // The same frame gives a new answer after the setting is written, so the folder is looked up
    // per call. The setting has no closing slash; the result does.
    EXPECT_EQ(frame->install_folder(), "/opt/kalvex/");
}

} // namespace
