#include "publish/html/Html_Page_File.h"

#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// A page written again: the file is left alone only when the text is the one it last received
// (the "kept" bytes stand for that file), otherwise it gets the page's text with CR LF.
TEST(Html_Page_File, AWrittenAgainPageReachesTheFileOnlyWhenItsTextDiffers) {
    struct Row {
        const char* name;
        std::optional<std::string> before;  // the file's bytes; none: no file
        std::optional<std::string> earlier; // the text given as written before; none: null
        const char* text;
        const char* after;
    };
    const Row rows[] = {
        {"first write", std::nullopt, std::nullopt, "<HTML>\n</HTML>\n", "<HTML>\r\n</HTML>\r\n"},
        {"first write empties", "old old old", std::nullopt, "<HTML>\n", "<HTML>\r\n"},
        {"same text again", "kept", "<HTML>\n", "<HTML>\n", "kept"},
        {"other text", "kept", "<HTML>\n", "<BODY>\n", "<BODY>\r\n"},
        {"longer text", "kept", "<HTML>\n", "<HTML>\n<BODY>\n", "<HTML>\r\n<BODY>\r\n"},
        {"no text known", "kept", "", "", ""},
        {"file gone meanwhile", std::nullopt, "<HTML>\n", "<BODY>\n", "<BODY>\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scratch_Dir scratch;
        const std::string path = scratch.file("page.htm");
        if (row.before) {
            ASSERT_TRUE(write_file_bytes(path, *row.before));
        }
        const std::string* earlier = row.earlier ? &*row.earlier : nullptr;
        const auto page = Html_Page_File::create_page(path, earlier);
        ASSERT_TRUE(page->created());
        page->out() << row.text;
        EXPECT_TRUE(page->close());
        EXPECT_EQ(read_file_bytes(path), row.after);
        EXPECT_EQ(page->take_text(), row.text);
    }
}

TEST(Html_Page_File, APageThatCannotBeCreatedFailsWhenOpenedOrWhenClosed) {
    Scratch_Dir scratch;
    const std::string path = scratch.file("no folder/page.htm");
    const auto first = Html_Page_File::create_page(path, nullptr);
    EXPECT_FALSE(first->created());
    first->out() << "<HTML>\n";
    EXPECT_FALSE(first->close());
    EXPECT_EQ(first->take_text(), "");

    // Written before with another text: the file is opened at close, and that fails.
    const std::string earlier = "<BODY>\n";
    const auto again = Html_Page_File::create_page(path, &earlier);
    EXPECT_TRUE(again->created());
    again->out() << "<HTML>\n";
    EXPECT_FALSE(again->close());
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
