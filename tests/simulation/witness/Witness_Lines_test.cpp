/*
 * Checks the low-level text helpers that the sections write with: indents, line breaks, statement
 * text, floats, comments and notes. Most tests build a fresh model and Section_Run, capture what
 * one call adds through written_by, and compare it. Where breaks matter, the context's line count
 * is compared as well, as a difference from its value before the call.
 */
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

namespace {

using namespace witness_test;

// The line writer over the context of a model's flow, with nothing prepared: it needs none.
TEST(Witness_Text, IndentIsClampedToOneToTen) {
    const std::pair<int, std::size_t> cases[] = {{-3, 1}, {0, 1},   {1, 1},
                                                 {4, 4},  {10, 10}, {12, 10}};
    for (const auto& [count, blanks] : cases) {
        EXPECT_EQ(std::string(Witness_Lines::indent(count)), std::string(blanks, ' ')) << count;
    }
}

TEST(Witness_Text, TextLinesEndAtEachKindOfBreak) {
    struct Case {
        const char* text;
        const char* written;
        int lines;
    };
    // A pair of CR and LF in either order is one break, while two equal characters are two. The
    // count is of breaks, not of pieces of text: "one" gives 0, and "a\rb\nc" gives 2.
    const Case cases[] = {
        {"a\r\nb", "a\nb", 1},     {"x\n\ry", "x\ny", 1}, {"x\r\r", "x\n\n", 2},
        {"a\n\nb", "a\n\nb", 2},   {"", "", 0},           {"one", "one", 0},
        {"a\rb\nc", "a\nb\nc", 2},
    };
    for (const Case& c : cases) {
        Witness_Model model;
        Section_Run run(model);
        const int before = run.ctx.line_count();
        EXPECT_EQ(run.written_by([&] { run.lines.write_text_lines(c.text); }), c.written);
        EXPECT_EQ(run.ctx.line_count() - before, c.lines);
    }
}

TEST(Witness_Text, StatementTextCannotEndAStatement) {
    // The semicolon, CR and LF each become one blank, hence three blanks after 8.0 and one before
    // x.
    EXPECT_EQ(Witness_Lines::statement_text("8.0;\r\nEND DEFINE;x"), "8.0   END DEFINE x");
    EXPECT_EQ(Witness_Lines::statement_text("Normal(4.0, 1.0)"), "Normal(4.0, 1.0)");
}

// The pieces are written into the line as the strings a stream or statement_text would make.
TEST(Witness_Text, FloatsAndStatementsWrittenInPlace) {
    // Six significant digits, as a stream writes by default: 0.9999999 rounds to 1, and 1e7 turns
    // to exponent form while 123456 does not.
    const std::pair<float, const char*> floats[] = {
        {0.5f, "0.5"},       {1.0f / 3.0f, "0.333333"}, {0.0f, "0"},          {-2.25f, "-2.25"},
        {1e7f, "1e+07"},     {123456.0f, "123456"},     {1.5e-5f, "1.5e-05"}, {0.9999999f, "1"},
        {0.0001f, "0.0001"}, {2.0f / 3.0f, "0.666667"},
    };
    for (const auto& [value, text] : floats) {
        EXPECT_EQ(std::string_view(Stream_Float(value)), text) << value;
    }
    Witness_Model model;
    Section_Run run(model);
    // The bar written after each piece makes trailing blanks visible and shows that an empty piece
    // adds nothing.
    for (const char* text : {"8.0;\r\nEND DEFINE;x", "Normal(4.0, 1.0)", ";", "", "a\n\n;b;"}) {
        EXPECT_EQ(run.written_by([&] { run.line << Witness_Lines::statement_piece(text) << '|'; }),
                  Witness_Lines::statement_text(text) + "|")
            << text;
    }
}

TEST(Witness_Text, CommentsAndNotes) {
    Witness_Model model;
    Section_Run run(model);
    const int before = run.ctx.line_count();
    // A third argument of 0 suppresses everything, even the blank line that the fourth argument
    // asks for, and the line count stays as it was.
    EXPECT_EQ(run.written_by([&run] { EXPECT_EQ(run.lines.write_comment(28805, 0, 0, 1), 0); }),
              "");
    EXPECT_EQ(run.ctx.line_count(), before);
    EXPECT_EQ(run.written_by([&run] { EXPECT_EQ(run.lines.write_comment(28805, 2, 1, 1), 0); }),
              "\n  !defining labor:\n");
    EXPECT_EQ(run.ctx.line_count(), before + 2);
    // The text goes in without an indent, and the missing break after "second" is supplied so that
    // END Notes starts its own line.
    EXPECT_EQ(run.written_by([&run] { run.lines.write_notes("first\nsecond"); }),
              "  Notes:\nfirst\nsecond\n  END Notes\n");
    // Texts whose ids share a slot of the section's memo each come out as their own.
    EXPECT_EQ(run.written_by([&run] {
        // 28805 is asked for again at the end, when other ids have used the slot, so a stale entry
        // would show up as the wrong text.
        for (const unsigned id : {28805U, 28813U, 28821U, 28805U}) {
            run.lines.write_comment(id, 0, 1, 0);
        }
    }),
              " !defining labor:\n !displaying entities:\n  Beginning Display Block \n"
              " !defining labor:\n");
}

} // namespace
