/*
 * Tests the one-line input dialog and the small shell helpers around it: message boxes, the colour
 * choice, the wait cursor and window snapshots. The driver answers whatever a helper opens, so
 * answers and expected messages must be registered before the call that needs them. The fixture
 * collects the driver's complaints and reports them at the end of each test.
 */
#include "shell/One_Line_Dialog.h"

#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "resources/Res_Paths.h"
#include "shell/Qx_Ui_Helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <string>
#include <vector>

namespace {

constexpr const char* kEmptyLine =
    "The input line cannot be empty.  Choose Cancel, or type an entry for the input line.";

class Shell_Dialogs : public ::testing::Test {
protected:
    void TearDown() override {
        // Must run before the loop, so that what it reports is turned into failures as well.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

TEST_F(Shell_Dialogs, empty_line_is_refused_then_entry_is_taken) {
    std::string text = "old";
    driver.script(One_Line_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(105), "old");
        EXPECT_EQ(p.dialog().GetCaption(), "Info");
        EXPECT_EQ(p.dialog().GetDlgItemText(106), "Info");
        p.type(105, "");
        p.expect_message(kEmptyLine, IDOK);
        p.click(IDOK);
        // An empty line gives the message and leaves the dialog open, so the same script can type
        // again.
        EXPECT_FALSE(p.dialog().IsEnded());
        p.type(105, "abcdefgh");
        p.click(IDOK);
    });
    // The limit is 3 characters, so "abcdefgh" comes back as "abc". String 1075 is "Info" and
    // serves as both caption and label.
    EXPECT_TRUE(ask_one_line(text, nullptr, 1075, 3));
    EXPECT_EQ(text, "abc");
}

TEST_F(Shell_Dialogs, cancel_after_an_empty_ok_keeps_the_callers_text) {
    std::string text = "keep";
    driver.script(One_Line_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(105, "");
        p.expect_message(kEmptyLine, IDOK);
        p.click(IDOK);
        p.click(IDCANCEL);
    });
    // The caller's string is written only when an entry is accepted; the emptied field and the
    // refused OK leave "keep" alone.
    EXPECT_FALSE(ask_one_line(text, nullptr, 1075, 50));
    EXPECT_EQ(text, "keep");
}

TEST_F(Shell_Dialogs, help_opens_the_page_of_context_421) {
    std::vector<std::string> opened;
    // The opener refers to the local vector, so it has to be reset before this test returns.
    set_document_opener([&](const std::string& what) {
        opened.push_back(what);
        return proc_status::ok;
    });
    std::string text;
    driver.script(One_Line_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(231);
        p.click(IDCANCEL);
    });
    EXPECT_FALSE(ask_one_line(text, nullptr, 1075, 50));
    set_document_opener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{res_help_page(421)}));
}

TEST_F(Shell_Dialogs, error_boxes_and_id_boxes) {
    // The messages are expected in the order of the calls below: code 7 has its own text, while 26
    // and 30 show the bare number.
    driver.expect_message("Database locked.", IDOK);
    driver.expect_message("Fatal Error:  26", IDOK);
    driver.expect_message("Fatal Error:  30", IDOK);
    driver.expect_message("Info", IDYES);
    EXPECT_EQ(show_error_code(7), IDOK);
    EXPECT_EQ(show_error_code(26), IDOK);
    EXPECT_EQ(show_error_code(30), IDOK);
    EXPECT_EQ(message_box_ids(nullptr, 1075, 1076, MB_YESNO), IDYES);
    // A null dialog is not run and counts as cancelled.
    EXPECT_EQ(run_and_delete_dialog(nullptr), IDCANCEL);
}

TEST_F(Shell_Dialogs, choose_colour_answers) {
    Win_Colour colour = 0x00123456;
    // No value plays the part of Cancel, which must leave the caller's colour unchanged.
    driver.answer_colour(std::nullopt);
    EXPECT_FALSE(choose_colour(colour, nullptr));
    EXPECT_EQ(colour, 0x00123456U);
    driver.answer_colour(0x000000FF);
    EXPECT_TRUE(choose_colour(colour, nullptr));
    EXPECT_EQ(colour, 0x000000FFU);
    ASSERT_EQ(driver.colour_requests().size(), 2U);
    // The first request shows that the dialog starts from the caller's colour, with each custom
    // colour set to white.
    const Colour_Request& asked = driver.colour_requests().front();
    EXPECT_EQ(asked.colour, 0x00123456U);
    EXPECT_TRUE(asked.prevent_full_open);
    for (Win_Colour c : asked.custom) {
        EXPECT_EQ(c, 0x00FFFFFFU);
    }
}

TEST_F(Shell_Dialogs, wait_cursor_counts) {
    show_wait_cursor();
    show_wait_cursor();
    EXPECT_EQ(win_app::wait_cursor_depth(), 2);
    show_arrow_cursor();
    show_arrow_cursor();
    // One call more than needed: the depth stops at 0 and does not become -1.
    show_arrow_cursor();
    EXPECT_EQ(win_app::wait_cursor_depth(), 0);
}

// Not a golden file: the picture is kept beside the test binary for a person to look at.
TEST_F(Shell_Dialogs, one_line_dialog_picture) {
    std::string text = "Plant layout";
    One_Line_Dialog dialog(text, "Enter the new diagram name:", nullptr, 50);
    // The dialog is created and shown without a modal loop, so the test can take its picture and
    // then close it itself.
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    const QImage picture = snapshot_client_area(&dialog);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 100);
    EXPECT_TRUE(picture.save("One_Line_Dialog.png"));
    const QImage part = snapshot_client_part(&dialog, 10000, 20);
    // The image is measured in device pixels: at a ratio of 2, a width of 20 becomes 40.
    EXPECT_EQ(part.width(), 20 * part.devicePixelRatio());
    dialog.CmCancel();
}

} // namespace
