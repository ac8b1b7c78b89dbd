/*
 * Tests the dialog that reports the messages of an import. One table fixes which message codes
 * have a text and what it says, checked through the code-to-resource lookup without opening the
 * dialog. The other test runs the dialog on a handful of messages and checks the count and the
 * finished lines, which join a line number, an optional place and the text of the code.
 */
#include "dialogs/UI3_Retrieve_Status_Dialog.h"

#include "model/Qx_Import_Msg.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/dialogs/Dialog_Test_Support.h"

#include <memory>
#include <regex>
#include <string>

namespace {

// One row of the expected texts, keyed by message code.
struct Code_Text {
    int code;
    const char* text; // empty: the code has no text
};

// Texts are expected for 1 to 19 without 11 and for 101 to 109. The rows with an empty text cover
// the gap at 11, the codes on either side of the second group, 100 and 110, and the values 0 and
// -3.
const Code_Text kCodeTexts[] = {
    {1, "Input file missing file header information."},
    {2, "The version number of the input file is invalid."},
    {3, "Reached the end of the file unexpectedly."},
    {4, "Missing start-field identifier."},
    {5, "Input file had an unrecognized, non-empty line."},
    {6, "An item's name field was missing or of zero length."},
    {7, "An item's type field was invalid."},
    {8, "The length of a glossary entry exceeded the maximum allowed."},
    {9, "An End-Pool marker was missing."},
    {10, "And End field marker was missing."},
    {11, ""},
    {12, "Unable to create an element: out of disk space or memory."},
    {13, "A reference number was missing."},
    {14, "A required type-field was missing or of zero length."},
    {15, "A non-existent item was referenced."},
    {16, "The origin/destination of a link could not be located."},
    {17, "A reference number was missing or duplicated another reference number."},
    {18, "Too many origins or destinations defined for a link."},
    {19, "A character of the text has no Windows-1252 form; it was read as '?'."},
    {100, ""},
    {101, "The object or object-state owner for an OSTN could not be located."},
    {102, "Unable to locate cardinality information for a junction."},
    {103, "The process owner for a decomposition could not be located."},
    {104, "The destination element for a referent could not be located."},
    {105, "Unable to attach a referent: unable to locate the element attached to."},
    {106, "The origin of a fan-out link must be a fan-out junction."},
    {107, "The destination of a fan-in link must be a fan-in junction."},
    {108, "The specified link would be illegal and could not be created."},
    {109, "A diagram cannot decompose an element of its own or of a diagram below it."},
    {110, ""},
    {0, ""},
    {-3, ""},
};

using Import_Results = Scripted_Dialog_Test;

TEST_F(Import_Results, every_reader_code_has_its_text) {
    // The dialog is built on an empty list and never run, as the lookup depends on the code it is
    // given.
    W_TList<Qx_Import_Msg> none(true);
    const UI3_Retrieve_Status_Dialog dialog(none, nullptr);
    for (const Code_Text& row : kCodeTexts) {
        const unsigned id = dialog.message_text_id(row.code);
        // Id 0 stands for a code without text, so no resource is read for it.
        EXPECT_EQ(id == 0 ? std::string() : res_std_string(id), row.text) << row.code;
        // Needed besides the text comparison: an id that led to an empty resource string would
        // pass the line above but fail here. Code 11, for one, must give exactly 0.
        EXPECT_EQ(id == 0, row.text[0] == '\0') << row.code;
    }
}

TEST_F(Import_Results, lines_show_the_line_number_and_the_text_of_the_code) {
    W_TList<Qx_Import_Msg> results(true);
    // The first argument is the code and the last the line number, so code 3 with 40 becomes "40:
    // Reached the end of the file unexpectedly."
    results.append(new Qx_Import_Msg(2, nullptr, 1, 1));
    results.append(new Qx_Import_Msg(3, nullptr, 1, 40));
    results.append(new Qx_Import_Msg(106, nullptr, 1, 41));
    // 77 has no text. Its message must still get a line, with the number and nothing after it.
    results.append(new Qx_Import_Msg(77, nullptr, 1, 52));
    // A drawing's message names its page and shape before the text, which may be cut.
    auto* placed = new Qx_Import_Msg(15, nullptr, 1, 1);
    placed->place = "page \"Line 5\", shape 212 \"Goto / Line 2\"";
    results.append(placed);
    driver.script(UI_Retrieve_Status_Dialog::kResourceId, [](Dialog_Player& p) {
        // The count includes the message without a text.
        EXPECT_EQ(p.dialog().GetDlgItemText(UI_Retrieve_Status_Dialog::kCountId), "5");
        const auto lines = list_lines(p.dialog(), UI_Retrieve_Status_Dialog::kListId);
        // An ASSERT, because the lines are indexed below and a shorter list would be read past its
        // end.
        ASSERT_EQ(lines.size(), 5U);
        // The message added last is the last line although its number is 1, so lines keep the
        // order of the list and are not sorted by number. In these patterns " +" leaves the width
        // of the padding open, while regex_match still requires the whole line to fit.
        EXPECT_TRUE(std::regex_match(
            lines[4], std::regex("1: +page \"Line 5\", shape 212 \"Goto / Line 2\": A "
                                 "non-existent item was referenced\\.")))
            << lines[4];
        EXPECT_TRUE(std::regex_match(
            lines[0], std::regex("1: +The version number of the input file is invalid\\.")));
        EXPECT_TRUE(std::regex_match(
            lines[1], std::regex("40: +Reached the end of the file unexpectedly\\.")));
        EXPECT_TRUE(std::regex_match(
            lines[2],
            std::regex("41: +The origin of a fan-out link must be a fan-out junction\\.")));
        EXPECT_TRUE(std::regex_match(lines[3], std::regex("52: +")));
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<UI3_Retrieve_Status_Dialog>(results, nullptr)),
              IDOK);
}

} // namespace
