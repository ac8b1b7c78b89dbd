/*
 * Checks the conversion between code-page bytes and Qt strings, and the rewriting of file-dialog
 * filters into Qt's form.
 */
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Win_Text, every_byte_round_trips) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(from_qt(to_qt(all)), all);
}

TEST(Win_Text, code_page_points) {
    EXPECT_EQ(to_qt("\x80\x99\xE9"), QString::fromUtf8("\u20AC\u2122\u00E9"));
    // The en dash has the byte 0x96; the other two characters have none, so each becomes "?".
    EXPECT_EQ(from_qt(QString::fromUtf8("\u2013\u0100\u4E2D")), "\x96??");
}

TEST(Win_Text, filter_strings) {
    EXPECT_EQ(qt_filter_of("Project Files (*.tlm)|*.tlm|All Files (*.*)|*.*|"),
              "Project Files (*.tlm);;All Files (*)");
    // The length is given because the text holds NULs: 4 + 1 + 11 + 1, and 1 for the literal's own
    // terminator.
    EXPECT_EQ(qt_filter_of(std::string("Text\0*.txt;*.dmp\0", 18)), "Text (*.txt *.dmp)");
}

} // namespace
