/*
 * These tests run a job's status window, the toolkit that asks the user questions, a file dialog
 * record and owner-draw entries without a person at the screen. A scripted driver stands in for
 * the user: a test queues the answers first and then makes the call that opens the box. Time comes
 * from a clock that moves when a test advances it, so the throttled showing of counts can be
 * checked to the exact tick. Complaints of the driver are gathered during a test and become test
 * failures at its end.
 */
#include "shell/UI_Job_Status.h"

#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_App.h"
#include "shell/Open_File_Info.h"
#include "shell/Owner_Draw_Base.h"
#include "shell/UI_Op_Toolkit.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>

#include <string>
#include <vector>

namespace {

// The order of the members matters: the driver's callback writes into failures, so failures is
// declared before the driver and is destroyed after it.
class Job_Status : public ::testing::Test {
protected:
    void SetUp() override { win_app::set_clock(&clock); }
    // The global clock pointer is taken back before the clock member dies. check_done() must run
    // before the loop, since what it reports goes through the callback into failures and would
    // otherwise be lost.
    void TearDown() override {
        win_app::set_clock(nullptr);
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    std::vector<std::string> failures;
    Manual_Clock clock;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

TEST_F(Job_Status, updates_show_values_and_a_null_operation_keeps_the_stored_text) {
    UI_Job_Status status(nullptr);
    Abort_Op_Dialog* dialog = status.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetCaption(), "Job Status");
    status.set_counter_label("Lines parsed:");
    status.set_operation("Writing pools");
    // One full interval has to pass here; without it set_counts() would store 12 and 3 but leave
    // the controls as they were.
    clock.advance(UI_Job_Status::kShowIntervalMs);
    status.set_counts(12, 3);
    EXPECT_EQ(dialog->GetDlgItemText(154), "Lines parsed:");
    EXPECT_EQ(dialog->GetDlgItemText(153), "Writing pools");
    EXPECT_EQ(dialog->GetDlgItemText(155), "12");
    EXPECT_EQ(dialog->GetDlgItemText(156), "3");
    // The stored text and the shown text part here: the member keeps the old operation while the
    // control goes blank.
    status.set_operation(nullptr);
    EXPECT_EQ(status.operation, "Writing pools");
    EXPECT_EQ(dialog->GetDlgItemText(153), "");
}

TEST_F(Job_Status, stop_enter_escape_and_close_each_set_abort_and_leave_the_window_open) {
    struct Row {
        const char* name;
        void (*press)(Abort_Op_Dialog&);
    };
    // Stop is clicked twice to show that abort stays 1 and neither toggles nor counts up. Qt sends
    // both Escape and the close box of a QDialog to reject(), so one row covers the two.
    const Row rows[] = {
        {"stop twice",
         [](Abort_Op_Dialog& d) {
             d.button(Abort_Op_Dialog::kStopId)->user_click();
             d.button(Abort_Op_Dialog::kStopId)->user_click();
         }},
        {"enter", [](Abort_Op_Dialog& d) { d.EvCommand(IDOK, BN_CLICKED); }},
        {"escape or close box",
         [](Abort_Op_Dialog& d) { static_cast<QDialog*>(d.widget())->reject(); }},
    };
    // Each row gets its own status, because abort stays set once pressed and would hide a later
    // row that does nothing.
    for (const Row& row : rows) {
        UI_Job_Status status(nullptr);
        ASSERT_NE(status.dialog(), nullptr);
        EXPECT_EQ(status.abort, 0) << row.name;
        row.press(*status.dialog());
        EXPECT_EQ(status.abort, 1) << row.name;
        EXPECT_TRUE(status.dialog()->IsWindowVisible()) << row.name;
        EXPECT_FALSE(status.dialog()->IsEnded()) << row.name;
    }
}

TEST_F(Job_Status, a_stop_waiting_in_the_queue_is_handled_at_the_next_update) {
    UI_Job_Status status(nullptr);
    ASSERT_NE(status.dialog(), nullptr);
    // The message is posted, not sent, so abort is still 0 on the next line; it changes when
    // set_counts() works through the queue.
    status.dialog()->PostMessage(WM_COMMAND, Abort_Op_Dialog::kStopId, 0);
    EXPECT_EQ(status.abort, 0);
    clock.advance(UI_Job_Status::kShowIntervalMs);
    status.set_counts(1, 0);
    EXPECT_EQ(status.abort, 1);
}

// A job reports every item; the window shows counts and handles messages (Stop among them)
// once the interval has passed since it last did, and at once at a change of operation.
TEST_F(Job_Status, counts_are_shown_and_stop_handled_once_an_interval_has_passed) {
    UI_Job_Status status(nullptr);
    Abort_Op_Dialog* dialog = status.dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->PostMessage(WM_COMMAND, Abort_Op_Dialog::kStopId, 0);
    // The clock stands still in this loop, so all 1000 calls fall in one interval: the member
    // reaches 1000, the window still says 0 and the Stop stays queued.
    for (int line = 1; line <= 1000; ++line) {
        status.set_counts(line, 0);
    }
    EXPECT_EQ(status.lines, 1000);
    EXPECT_EQ(dialog->GetDlgItemText(Abort_Op_Dialog::kCountId), "0");
    EXPECT_EQ(status.abort, 0);
    // Both sides of the limit are tried. One tick short, 1001 is stored but not shown; one tick
    // later the interval is exactly full and 1002 appears, so the limit itself counts as passed.
    clock.advance(UI_Job_Status::kShowIntervalMs - 1);
    status.set_counts(1001, 2);
    EXPECT_EQ(dialog->GetDlgItemText(Abort_Op_Dialog::kCountId), "0");
    EXPECT_EQ(status.abort, 0);
    clock.advance(1);
    status.set_counts(1002, 2);
    EXPECT_EQ(dialog->GetDlgItemText(Abort_Op_Dialog::kCountId), "1002");
    EXPECT_EQ(dialog->GetDlgItemText(Abort_Op_Dialog::kErrorsId), "2");
    EXPECT_EQ(status.abort, 1);

    // The clock has not moved since the last showing, so 1003 stays hidden. The change of
    // operation then shows the pending count and empties the queue, without waiting for the
    // interval.
    dialog->PostMessage(WM_COMMAND, Abort_Op_Dialog::kStopId, 0);
    status.set_counts(1003, 2);
    EXPECT_EQ(dialog->GetDlgItemText(Abort_Op_Dialog::kCountId), "1002");
    status.set_operation("Writing diagrams");
    EXPECT_EQ(dialog->GetDlgItemText(Abort_Op_Dialog::kCountId), "1003");
    EXPECT_FALSE(win_app::has_posted());
    // Before a box goes up in front of the window, whenever the last showing was.
    status.set_counts(1004, 3);
    status.show_now();
    EXPECT_EQ(dialog->GetDlgItemText(Abort_Op_Dialog::kCountId), "1004");
    EXPECT_EQ(dialog->GetDlgItemText(Abort_Op_Dialog::kErrorsId), "3");
}

// The box belongs to its job: it goes when the job status goes, also when a parent window's
// widget holds it, and an Escape that arrives later reaches no freed dialog.
TEST_F(Job_Status, the_box_goes_with_its_job_even_under_a_parent_window) {
    TWindow owner(nullptr);
    ASSERT_TRUE(owner.Create());
    // A QPointer turns null when its widget is destroyed, so the test can ask after the box below
    // without touching freed memory.
    QPointer<QWidget> box;
    {
        UI_Job_Status status(&owner);
        ASSERT_NE(status.dialog(), nullptr);
        box = status.dialog()->widget();
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(box->parentWidget(), owner.widget());
    }
    EXPECT_TRUE(box.isNull());
    // Looking through the owner's children as well shows that the box was deleted and not just
    // hidden under its parent.
    EXPECT_TRUE(owner.widget()->findChildren<QDialog*>().isEmpty());
}

TEST_F(Job_Status, a_job_is_in_progress_while_a_status_lives) {
    EXPECT_FALSE(UI_Job_Status::job_in_progress());
    {
        // Two statuses live at once here. Locals are destroyed in reverse order, so the inner one
        // ends before the outer one, and the state is read again when both are gone.
        UI_Job_Status outer(nullptr);
        UI_Op_Toolkit toolkit(nullptr);
        const auto inner = toolkit.make_job_status();
        EXPECT_NE(dynamic_cast<UI_Job_Status*>(inner.get()), nullptr);
        EXPECT_TRUE(UI_Job_Status::job_in_progress());
    }
    EXPECT_FALSE(UI_Job_Status::job_in_progress());
}

TEST_F(Job_Status, toolkit_style_and_answer_tables) {
    struct Style_Row {
        unsigned style;
        unsigned box;
    };
    // With several button flags the larger set wins: ok with yes_no gives MB_YESNO, and
    // yes_no_cancel with ok_cancel gives MB_YESNOCANCEL. Icon flags are added on top
    // independently, and no flags at all means a plain OK box.
    const Style_Row styles[] = {
        {0, MB_OK},
        {qx_ask::ok, MB_OK},
        {qx_ask::ok_cancel, MB_OKCANCEL},
        {qx_ask::yes_no, MB_YESNO},
        {qx_ask::yes_no_cancel, MB_YESNOCANCEL},
        {qx_ask::retry_cancel, MB_RETRYCANCEL},
        {qx_ask::ok | qx_ask::yes_no, MB_YESNO},
        {qx_ask::yes_no_cancel | qx_ask::ok_cancel, MB_YESNOCANCEL},
        {qx_ask::yes_no | qx_ask::icon_question, MB_YESNO | MB_ICONQUESTION},
        {qx_ask::ok | qx_ask::icon_information, MB_OK | MB_ICONINFORMATION},
        {qx_ask::icon_question | qx_ask::icon_information,
         MB_OK | MB_ICONQUESTION | MB_ICONINFORMATION},
    };
    for (const Style_Row& row : styles) {
        EXPECT_EQ(UI_Op_Toolkit::box_style(row.style), row.box) << "style " << row.style;
    }
}

TEST_F(Job_Status, toolkit_answers_the_button_pressed) {
    UI_Op_Toolkit toolkit(nullptr);
    struct Row {
        int button;
        Qx_User_Choice choice;
    };
    // IDABORT and 0 have no choice of their own and come back as cancel, so a caller does not take
    // them for a yes.
    const Row rows[] = {
        {IDOK, Qx_User_Choice::ok},         {IDYES, Qx_User_Choice::yes},
        {IDNO, Qx_User_Choice::no},         {IDRETRY, Qx_User_Choice::retry},
        {IDCANCEL, Qx_User_Choice::cancel}, {IDABORT, Qx_User_Choice::cancel},
        {0, Qx_User_Choice::cancel},
    };
    for (const Row& row : rows) {
        driver.expect_message("Go on?", row.button);
        EXPECT_EQ(toolkit.ask({"Go on?", "Confirm", qx_ask::yes_no_cancel}), row.choice)
            << "button " << row.button;
    }
}

TEST_F(Job_Status, toolkit_asks_through_boxes_and_the_one_line_dialog) {
    UI_Op_Toolkit toolkit(nullptr);
    driver.expect_message("Replace it?", IDNO);
    EXPECT_EQ(toolkit.ask({"Replace it?", "Confirm", qx_ask::yes_no_cancel}), Qx_User_Choice::no);

    std::string text = "Old";
    // The script runs while ask_text() has its dialog open. It types before it cancels, which
    // proves that typed text reaches the caller's string on OK and not on Cancel.
    driver.script(282, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(105), "Old");
        p.type(105, "New name");
        p.click(IDCANCEL);
    });
    EXPECT_FALSE(toolkit.ask_text(text, "Name:", 50));
    EXPECT_EQ(text, "Old");
    driver.script(282, [](Dialog_Player& p) {
        p.type(105, "New name");
        p.click(IDOK);
    });
    EXPECT_TRUE(toolkit.ask_text(text, "Name:", 50));
    EXPECT_EQ(text, "New name");
}

TEST_F(Job_Status, file_dialog_record_filter_lists) {
    struct Row {
        const char* filter;
        std::string list;
    };
    using namespace std::string_literals;
    // Each semicolon becomes a NUL and one more NUL closes the list; a missing last semicolon is
    // made up for. "Pictures;*.bmp" becomes 8 + 1 + 5 + 1 + 1 = 16 characters. The s suffix is
    // needed because a plain C string would end at the first NUL.
    const Row rows[] = {
        {"Rich Text Format (*.RTF);*.rtf;", "Rich Text Format (*.RTF)\0*.rtf\0\0"s},
        {"Text Files (*.TXT);*.txt;All Files (*.*);*.*;",
         "Text Files (*.TXT)\0*.txt\0All Files (*.*)\0*.*\0\0"s},
        {"Pictures;*.bmp", "Pictures\0*.bmp\0\0"s},
    };
    Open_File_Info info(nullptr);
    EXPECT_EQ(std::string(info.filter_list()), "Kalvex Files (*.TLM)\0*.tlm\0\0"s);
    for (const Row& row : rows) {
        info.set_filter(row.filter);
        EXPECT_EQ(std::string(info.filter_list()), row.list) << row.filter;
    }
    // A text that fills the buffer still ends in a list end.
    info.set_filter(std::string(400, 'x'));
    EXPECT_EQ(info.filter_list().size(), Open_File_Info::kFilterSize);
    // The text has no semicolon, so both closing NULs must come from the record itself, in place
    // of the last two characters.
    EXPECT_EQ(info.filter_list().substr(Open_File_Info::kFilterSize - 2), "\0\0"s);
}

TEST_F(Job_Status, file_dialog_record_defaults_names_and_the_save_dialog) {
    using namespace std::string_literals;
    Open_File_Info info(nullptr);
    EXPECT_EQ(info.file_name(), "*.TLM");
    EXPECT_EQ(info.default_ext(), "TLM");
    EXPECT_EQ(info.flags, 0x8806U);
    // A name that is too long is cut, not refused: 299 of the 300 characters remain.
    info.set_file_name(std::string(300, 'a'));
    EXPECT_EQ(info.file_name().size(), 299U);

    info.set_filter("Text Files (*.TXT);*.txt;");
    info.set_file_name("DUMP3.TXT");
    info.set_initial_dir("/tmp/x");
    // The answer is queued before show_save() asks for it. A chosen path replaces the file name,
    // while the std::nullopt further down means cancelled and leaves the name alone.
    driver.answer_file("/tmp/x/out.txt");
    ASSERT_TRUE(info.show_save());
    EXPECT_EQ(info.file_name(), "/tmp/x/out.txt");
    ASSERT_EQ(driver.file_requests().size(), 1U);
    const File_Dialog_Request& asked = driver.file_requests().front();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.file_name, "DUMP3.TXT");
    EXPECT_EQ(asked.initial_dir, "/tmp/x");
    // The request carries the filter without the closing NULs that filter_list() has.
    EXPECT_EQ(asked.filter, "Text Files (*.TXT)\0*.txt"s);
    driver.answer_file(std::nullopt);
    EXPECT_FALSE(info.show_open());
    EXPECT_EQ(info.file_name(), "/tmp/x/out.txt");
}

TEST_F(Job_Status, owner_draw_entry_without_a_picture) {
    Owner_Draw_Color entry(0);
    EXPECT_EQ(entry.bitmap, nullptr);
    EXPECT_EQ(entry.value, 0);
    EXPECT_EQ(entry.red + entry.green + entry.blue, 0U);
    // An id without a picture leaves a null bitmap, so code that draws an entry must test for it.
    Owner_Draw_Base missing(999999);
    EXPECT_EQ(missing.bitmap, nullptr);
}

} // namespace
