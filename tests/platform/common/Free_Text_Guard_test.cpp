#include "platform/common/Free_Text_Guard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lines of a free text that the readers would take as its block's end line, and lines
// that only look like one: only the first get the guard byte, the others stay byte for byte.
TEST(Free_Text_Guard, only_lines_that_would_end_the_block_are_guarded) {
    struct Row {
        const char* name;
        const char* line;
        const char* tag;
        bool ends;
    };
    const Row rows[] = {
        {"the end line itself", "End  Glossary", "Glossary", true},
        {"indented, as a planning note writes it", "  End  Glossary", "Glossary", true},
        {"any case, one blank, more after", "end glossary of terms", "Glossary", true},
        {"a longer first word", "Endless  GLOSSARY", "Glossary", true},
        {"tab between", "End\tDescription", "Description", true},
        {"another block's end", "End  Description", "Glossary", false},
        {"an ordinary sentence", "End of the line for Glossary", "Glossary", false},
        {"End alone", "End", "Glossary", false},
        {"a key line", "  Creator:  X", "Glossary", false},
        {"the tag cut short", "End  Gloss", "Glossary", false},
        {"End not first", "The End  Glossary", "Glossary", false},
        {"empty", "", "Glossary", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(would_end_free_text(row.line, row.tag), row.ends);
        EXPECT_EQ(guarded_free_text(row.line, row.tag),
                  (row.ends ? std::string("\xA0") : std::string()) + row.line);
    }
}

// Every line of a multi-line text is looked at, whatever its line breaks; the breaks and every
// other byte stay as they were.
TEST(Free_Text_Guard, each_line_of_a_text_is_looked_at) {
    EXPECT_EQ(guarded_free_text("Due Friday\r\n  End  Glossary\r\n  Creator:  X", "Glossary"),
              "Due Friday\r\n\xA0  End  Glossary\r\n  Creator:  X");
    EXPECT_EQ(guarded_free_text("End Glossary\nEnd Glossary\rok\n", "Glossary"),
              "\xA0"
              "End Glossary\n\xA0"
              "End Glossary\rok\n");
    EXPECT_EQ(guarded_free_text("plain\r\ntext\r\n", "Glossary"), "plain\r\ntext\r\n");
}

} // namespace
