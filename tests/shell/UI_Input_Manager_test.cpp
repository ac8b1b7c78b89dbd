/*
 * Checks how text is imported from a file or the clipboard, and what happens once the reading
 * ends. A manager opens its source, makes a reader through create_reader and runs it under a job
 * status; afterwards it deals with messages, unknowns and changed descriptions in that order. The
 * test classes replace the reader and the message window, and write to a shared log from which the
 * order can be read. The last tests run the description merging dialogs on their own.
 */
#include "shell/UI_Input_Manager.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Input.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Unknown.h"
#include "neutral_text/Qx_Import_Text.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Clipboard.h"
#include "shell/Merge_Desc_List_Dialog.h"
#include "shell/Merge_Description_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "tests/model/Test_Project.h"
#include "tests/shell/Recording_Support.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kCancelled = "The last operation was canceled incomplete.";
constexpr const char* kOpenFailed = "Unable to open the input file.";
constexpr const char* kNoClipboard = "The clipboard does not contain the requested format.";
constexpr const char* kAbandon = "Abandon editing changes?";

// Line indexes start at 0, so the default of -1 matches no line and the event never happens.
struct Reader_Plan {
    int stop_at = -1;    // Stop is pressed before this line (0-based)
    int message_at = -1; // a message is raised at this line
    bool makes_unknown = false;
};

// Reads lines into `lines`; presses Stop, raises a message or makes an Unknown as planned.
class Line_Reader : public Qx_Input {
public:
    Line_Reader(Qx_Project& project, std::istream& in, Qx_Job_Status& status, Qx_Import_Info& info,
                Reader_Plan plan, std::vector<std::string>& lines)
        : Qx_Input(project, in, status, info), plan_(plan), lines_(lines) {}
    int read() override {
        std::string line;
        // The abort flag is tested before the next line is fetched, so the line at which Stop is
        // pressed is still recorded and the one after it stays unread.
        for (int i = 0; status().abort == 0 && std::getline(in(), line); ++i) {
            count_line();
            if (i == plan_.stop_at) {
                // The cast is to a reference, so a job status of another type throws instead of
                // skipping the press. Clicking the real button takes the same path as a user's
                // Stop.
                dynamic_cast<UI_Job_Status&>(status())
                    .dialog()
                    ->button(Abort_Op_Dialog::kStopId)
                    ->user_click();
            }
            if (i == plan_.message_at) {
                import_info().messages.append(new Qx_Import_Msg(3, "Note Pool", 1, line_counter()));
                // Counted before show_counts, so that the display already includes this message.
                count_message();
            }
            show_counts();
            lines_.push_back(line);
        }
        // Outside the loop, so the Unknown is made once for a run, whatever the number of lines.
        if (plan_.makes_unknown) {
            import_info().unknowns.append(project().create_unknown("Stray"));
        }
        return 0;
    }

private:
    Reader_Plan plan_;
    std::vector<std::string>& lines_;
};

// Works over the file manager and the clipboard manager alike, so both are tested with one reader.
// The reader writes into this object's lines by reference, so the manager has to outlive it.
template <class Base> class Manager : public Base {
public:
    Manager(Qx_Project& project, Qx_Import_Info& info, Reader_Plan plan,
            std::vector<std::string>& log)
        : Base(project, nullptr, info), plan_(plan), log_(log) {}
    std::unique_ptr<Qx_Input> create_reader(std::istream& in, Qx_Job_Status& status) override {
        return std::make_unique<Line_Reader>(this->project_, in, status, this->import_info_, plan_,
                                             lines);
    }
    // Logs the request instead of opening a window, so tests need no script for the message list.
    void show_messages() override { log_.push_back("messages"); }
    std::vector<std::string> lines;

private:
    Reader_Plan plan_;
    std::vector<std::string>& log_;
};
using File_Manager = Manager<UI_File_Input_Manager>;
using Clipboard_Manager = Manager<UI_Clipboard_Input_Manager>;

// Gives each test a project in memory, a scripted user, a scratch folder with a four-line file,
// and the log.
class Input_Managers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(project, nullptr);
        // With the mirror off, the tests leave the system's clipboard alone. It is also emptied,
        // since its content belongs to the process and would carry over from an earlier test.
        win_clipboard::set_system_mirror(false);
        win_clipboard::empty();
        // The first line ends in CR LF and the others in LF alone, to show what the reader is
        // given for each.
        ASSERT_TRUE(write_file_bytes(scratch.file("in.txt"), "one\r\ntwo\nthree\nfour\n"));
    }
    void TearDown() override {
        // This comes before the loop because it can itself add failures, such as an expected box
        // that never opened.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // A note with a current description and an incoming one kept aside.
    Qx_Ref<Qx_Note> make_changed_note(const char* name, const char* current, const char* incoming) {
        Qx_Ref<Qx_Note> note = project->create_note(name);
        const Qx_Ref<Qx_Glossary> description = note->description();
        description->replace_text(current);
        // The lookup by type name returns a pointer that is cast unchecked, so the name and the
        // cast must speak of the same class. The incoming text is stored beside the description,
        // which stays as it is.
        static_cast<Qx_Property_Mixin*>(note->as_class(Qx_Property_Mixin::type_name))
            ->set_alt_description(incoming);
        return note;
    }
    // An item without a description gives the same empty string as one whose description is empty.
    static std::string description_of(Qx_Pool_Item& item) {
        const Qx_Ref<Qx_Glossary> description = item.find_description();
        return description ? description->text() : std::string();
    }
    // Tells whether the incoming text is still waiting for a decision. The item must have the
    // property mixin, since the pointer is used without a test.
    static bool keeps_incoming(Qx_Pool_Item& item) {
        auto* mixin = static_cast<Qx_Property_Mixin*>(item.as_class(Qx_Property_Mixin::type_name));
        return mixin->find_value_glossary("@Alt. Description").get() != nullptr;
    }

    // Members are built in this order: the driver's callback writes to failures, and project is
    // made with store, so each of the two must come first.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project = make_memory_project(store);
    Scratch_Dir scratch;
    std::vector<std::string> log;
};

TEST_F(Input_Managers, a_file_is_read_under_the_job_status) {
    Qx_Import_Info info;
    driver.answer_file(scratch.file("in.txt"));
    File_Manager manager(*project, info, {}, log);
    EXPECT_TRUE(manager.run());
    // Lines are split at LF alone, so the CR of the first line reaches the reader; removing it is
    // left to the reader.
    EXPECT_EQ(manager.lines, (std::vector<std::string>{"one\r", "two", "three", "four"}));
    ASSERT_EQ(driver.file_requests().size(), 1U);
    EXPECT_EQ(driver.file_requests()[0].file_name, "*.TXT");
    EXPECT_TRUE(log.empty());
}

// A text of one 2 GiB line (a sparse file: no disk is spent on it) is read no further than
// just past the longest line the text readers take, which then refuse it: the text is never
// held whole.
TEST_F(Input_Managers, a_line_past_the_readers_bound_is_not_read_whole) {
    const std::string path = scratch.file("endless.txt");
    ASSERT_TRUE(write_file_bytes(path, ""));
    std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
    Qx_Import_Info info;
    driver.answer_file(path);
    File_Manager manager(*project, info, {}, log);
    EXPECT_TRUE(manager.run());
    ASSERT_EQ(manager.lines.size(), 1U);
    EXPECT_GT(manager.lines[0].size(), Qx_Import_Text::max_line_length);
    // The slack of 1 << 17 is 131072 bytes past the bound, tiny beside the 2 GiB line. Being over
    // the bound is what lets a reader see that the line is too long.
    EXPECT_LE(manager.lines[0].size(), Qx_Import_Text::max_line_length + (1U << 17));
}

// Any message opens the message list, which then takes the place of the cancelled box. The return
// value depends on Stop alone: the second row has messages and was stopped, and gives false, while
// the third has messages and gives true.
TEST_F(Input_Managers, stop_and_messages_decide_the_closing_box) {
    struct Row {
        const char* name;
        Reader_Plan plan;
        const char* box; // expected box, or null
        std::vector<std::string> log;
        bool result;
    };
    const Row rows[] = {
        {"stopped without messages", {1, -1, false}, kCancelled, {}, false},
        {"stopped with messages", {2, 0, false}, nullptr, {"messages"}, false},
        {"messages only", {-1, 1, false}, nullptr, {"messages"}, true},
    };
    for (const Row& row : rows) {
        Qx_Import_Info info;
        log.clear();
        driver.answer_file(scratch.file("in.txt"));
        if (row.box != nullptr) {
            driver.expect_message(row.box, IDOK);
        }
        File_Manager manager(*project, info, row.plan, log);
        EXPECT_EQ(manager.run(), row.result) << row.name;
        EXPECT_EQ(log, row.log) << row.name;
        // Checked for each row, so that a box one row failed to open cannot be used up by a later
        // row.
        driver.check_done();
    }
}

TEST_F(Input_Managers, missing_sources_are_reported) {
    Qx_Import_Info info;
    driver.answer_file(scratch.file("missing.txt"));
    driver.expect_message(kOpenFailed, IDOK);
    File_Manager missing(*project, info, {}, log);
    EXPECT_FALSE(missing.run());

    // Leaving the file dialog without a name is not an error: no box is expected, and cancelled()
    // tells this apart from a file that failed to open.
    driver.answer_file(std::nullopt);
    File_Manager cancelled(*project, info, {}, log);
    EXPECT_FALSE(cancelled.run());
    EXPECT_TRUE(cancelled.cancelled());

    // The clipboard is empty since SetUp, and two boxes follow in this order: first the missing
    // format, then the general failure to open.
    driver.expect_message(kNoClipboard, IDOK);
    driver.expect_message(kOpenFailed, IDOK);
    Clipboard_Manager paste(*project, info, {}, log);
    EXPECT_FALSE(paste.run());
    EXPECT_TRUE(paste.lines.empty());
}

// Text ends at the first null byte or at the end of the data, whichever comes first, so what
// follows a null is never read. Empty data under the right format is a good source with no lines,
// and run() still succeeds.
TEST_F(Input_Managers, clipboard_text_is_read_within_its_size) {
    using namespace std::string_literals;
    struct Row {
        std::string data;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"a\nb\0"s, {"a", "b"}},
        {"a\nb"s, {"a", "b"}},
        {"a\n\0left over\n"s, {"a"}},
        {""s, {}},
    };
    for (const Row& row : rows) {
        win_clipboard::set_data(CF_DSPTEXT, row.data);
        Qx_Import_Info info;
        Clipboard_Manager paste(*project, info, {}, log);
        EXPECT_TRUE(paste.run());
        EXPECT_EQ(paste.lines, row.lines);
    }
}

TEST_F(Input_Managers, close_out_order_messages_unknowns_then_descriptions) {
    Qx_Import_Info info;
    info.changed_descriptions.append(make_changed_note("Budget", "Current", "Incoming"));
    // Published as the program strategy while it lives, so it must exist before run() asks for the
    // unknowns to be moved.
    Recording_Support program;
    program.log = &log;
    driver.script(Merge_Desc_List_Dialog::kResourceId, [this](Dialog_Player& p) {
        log.push_back("descriptions");
        EXPECT_EQ(p.dialog().list_box(111)->GetString(0), "Budget (Note)");
        // Done without a decision keeps the current description and drops the incoming one, as the
        // last two checks show.
        p.click(Merge_Desc_List_Dialog::kDoneId);
    });
    driver.answer_file(scratch.file("in.txt"));
    File_Manager manager(*project, info, {-1, 0, true}, log);
    EXPECT_TRUE(manager.run());
    EXPECT_EQ(log, (std::vector<std::string>{"messages", "unknowns 1", "descriptions"}));
    Qx_Pool_Item& note = *info.changed_descriptions.item_at(0);
    EXPECT_FALSE(keeps_incoming(note));
    EXPECT_EQ(description_of(note), "Current");
}

TEST_F(Input_Managers, merge_dialog_decisions) {
    Qx_TList<Qx_Pool_Item> items(true);
    items.append(make_changed_note("First", "Old one", "New one"));
    items.append(make_changed_note("Second", "Same end\r\nx", "Other\r\nx"));
    items.append(make_changed_note("Third", "Keep", "Drop"));
    Qx_Pool_Item* first = items.item_at(0);
    Qx_Pool_Item* second = items.item_at(1);
    Qx_Pool_Item* third = items.item_at(2);
    // An item leaves the list once it is decided, and the list's reference goes with it. The extra
    // references keep the three items alive for the checks at the end.
    first->add_reference();
    second->add_reference();
    third->add_reference();

    // Scripts wait by dialog resource, so these three serve the merge dialog in the order it
    // opens, although the list dialog that opens it is scripted last.
    driver.script(Merge_Description_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(Merge_Description_Dialog::kUseIncomingId); });
    driver.script(Merge_Description_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_TRUE(p.dialog().button(Merge_Description_Dialog::kMergeId)->IsWindowEnabled());
        p.type(Merge_Description_Dialog::kIncomingId, "Edited");
        // Taking the current text would throw away the typed edit, so the dialog asks first. No
        // leaves it open with the edit in place.
        p.expect_message(kAbandon, IDNO);
        p.click(Merge_Description_Dialog::kUseCurrentId);
        EXPECT_FALSE(p.dialog().IsEnded());
        EXPECT_EQ(p.dialog().GetDlgItemText(Merge_Description_Dialog::kIncomingId), "Edited");
        p.click(IDCANCEL);
    });
    driver.script(Merge_Description_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(Merge_Description_Dialog::kMergeId); });
    driver.script(Merge_Desc_List_Dialog::kResourceId, [](Dialog_Player& p) {
        TListBox* list = p.dialog().list_box(111);
        p.click(Merge_Desc_List_Dialog::kEditId); // First: incoming taken
        EXPECT_EQ(list->GetCount(), 2);
        // The selection stays at the top after First has gone, so the next click on Edit opens
        // Second.
        EXPECT_EQ(list->GetSelIndex(), 0);
        p.click(Merge_Desc_List_Dialog::kEditId); // Second: cancelled
        EXPECT_EQ(list->GetCount(), 2);
        p.click(Merge_Desc_List_Dialog::kEditId); // Second: merged
        EXPECT_EQ(list->GetString(0), "Third (Note)");
        p.click(Merge_Desc_List_Dialog::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Merge_Desc_List_Dialog>(nullptr, items)),
              IDOK);
    // Third was never opened, so it alone is still in the list.
    EXPECT_EQ(items.count(), 1);
    EXPECT_EQ(description_of(*first), "New one");
    // Merging puts the current text first, then a line break, then the incoming text. The equal
    // last lines are both kept, and the Edited text of the cancelled round has left no trace.
    EXPECT_EQ(description_of(*second), "Same end\r\nx\r\nOther\r\nx");
    EXPECT_EQ(description_of(*third), "Keep");
    for (Qx_Pool_Item* item : {first, second, third}) {
        EXPECT_FALSE(keeps_incoming(*item)) << item->name_text();
        // Adopting takes over the reference added above without adding another, and the reset
        // releases it. The item may be gone after this, so the checks come first.
        Qx_Ref<Qx_Pool_Item>::adopt(item).reset();
    }
}

TEST_F(Input_Managers, an_empty_list_disables_its_list_box) {
    Qx_TList<Qx_Pool_Item> items(true);
    driver.script(Merge_Desc_List_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_FALSE(p.dialog().list_box(111)->IsWindowEnabled());
        // With nothing to edit, the click must open no merge dialog; none is scripted here.
        p.click(Merge_Desc_List_Dialog::kEditId);
        p.click(Merge_Desc_List_Dialog::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Merge_Desc_List_Dialog>(nullptr, items)),
              IDOK);
}

} // namespace
