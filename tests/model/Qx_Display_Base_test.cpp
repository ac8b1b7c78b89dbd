/*
 * Checks how display records turn into text and back, and how a note keeps them in its glossaries.
 * The Display_Records tests need no project: text_of writes a record to a string, read_record
 * reads a string into a starting record, and both sides are held against the same hand-written
 * texts. The Display_Accessors tests use an in-memory project, where an accessor finds or creates
 * the record, save puts its text into the glossary, and a later find or load reads that text back.
 */
#include "model/Qx_Display_Base.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Written by hand, line by line, from the record layouts.
const std::string default_base_block = "Qx_Display_Base\n"
                                       "Enabled:  No\n"
                                       "Qx_Font_Info\n"
                                       "Face:  \n"
                                       "Format:  0\n"
                                       "Size:  10\n"
                                       "Qx_Color\n"
                                       "Red:  0\n"
                                       "Green:  0\n"
                                       "Blue:  0\n"
                                       "End Qx_Color\n"
                                       "End Qx_Font_Info\n"
                                       "End Qx_Display_Base\n";

// Ends in a newline because the closing line of the enclosing record is appended straight after
// it. It must stay defined above the two default texts, since strings in one source file are
// initialised in order of definition.
const std::string default_line_block = "Qx_Line_Info\n"
                                       "Width:  1\n"
                                       "Style:  0\n"
                                       "Qx_Color\n"
                                       "Red:  0\n"
                                       "Green:  0\n"
                                       "Blue:  0\n"
                                       "End Qx_Color\n"
                                       "End Qx_Line_Info\n";

// The record's own block follows the closed base block instead of nesting in it; only the line
// block is nested. The starting Name Pos of 1 is also what the tolerance rows expect to survive.
const std::string default_linkable_text = default_base_block +
                                          "Qx_Disp_Linkable\n"
                                          "Name:  \n"
                                          "Name Pos:  1\n"
                                          "Show Bitmap:  No\n" +
                                          default_line_block + "End Qx_Disp_Linkable\n";

const std::string default_link_text = default_base_block +
                                      "Qx_Disp_Link\n"
                                      "Label:  \n"
                                      "Arrow Style:  1\n" +
                                      default_line_block + "End Qx_Disp_Link\n";

// Each value here differs from its default, so a field that is not read shows up as a mismatch.
// Format holds the largest unsigned 32-bit value and would print as -1 if treated as signed, while
// Width and Style sit at the two ends of the signed range. Name holds a colon followed by a blank,
// so a line has to be split at its first colon only.
const std::string custom_linkable_text = "Qx_Display_Base\n"
                                         "Enabled:  Yes\n"
                                         "Qx_Font_Info\n"
                                         "Face:  Liberation Serif\n"
                                         "Format:  4294967295\n"
                                         "Size:  -12\n"
                                         "Qx_Color\n"
                                         "Red:  255\n"
                                         "Green:  128\n"
                                         "Blue:  1\n"
                                         "End Qx_Color\n"
                                         "End Qx_Font_Info\n"
                                         "End Qx_Display_Base\n"
                                         "Qx_Disp_Linkable\n"
                                         "Name:  C:\\pictures\\drill: 2.bmp\n"
                                         "Name Pos:  2\n"
                                         "Show Bitmap:  Yes\n"
                                         "Qx_Line_Info\n"
                                         "Width:  2147483647\n"
                                         "Style:  -2147483648\n"
                                         "Qx_Color\n"
                                         "Red:  7\n"
                                         "Green:  8\n"
                                         "Blue:  9\n"
                                         "End Qx_Color\n"
                                         "End Qx_Line_Info\n"
                                         "End Qx_Disp_Linkable\n";

std::string text_of(const Qx_Property_Info_Base& record) {
    std::ostringstream out;
    record.write_text(out);
    return out.str();
}

// The record comes in by value, so the caller chooses the values that reading starts from and its
// own object stays unchanged.
template <class Record> Record read_record(const std::string& text, Record record) {
    std::istringstream in(text);
    record.read_text(in);
    return record;
}

Qx_Disp_Linkable custom_linkable() {
    Qx_Disp_Linkable record(0);
    record.enabled = true;
    // The braces follow the order of the struct members, not of the text: format, colour, face,
    // size. The same goes for the line below, which is style, colour, width, so INT32_MIN is the
    // style and INT32_MAX the width.
    record.font = {0xFFFFFFFFu, {255, 128, 1}, "Liberation Serif", -12};
    record.name = "C:\\pictures\\drill: 2.bmp";
    record.name_position = 2;
    record.show_bitmap = true;
    record.line = {INT32_MIN, {7, 8, 9}, INT32_MAX};
    return record;
}

// Compares field by field so that a failure names the field. Owner and glossary ids are left out.
// A field added to the record needs a line here too, or the round trips will not notice when it is
// lost.
void expect_same_fields(const Qx_Disp_Linkable& a, const Qx_Disp_Linkable& b) {
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.name_position, b.name_position);
    EXPECT_EQ(a.show_bitmap, b.show_bitmap);
    EXPECT_EQ(a.line, b.line);
}

TEST(Display_Records, NewRecordsWriteTheirDefaultsExactly) {
    EXPECT_EQ(text_of(Qx_Disp_Linkable(0)), default_linkable_text);
    EXPECT_EQ(text_of(Qx_Disp_Link(0)), default_link_text);
}

TEST(Display_Records, NonDefaultValuesWriteAndReadBack) {
    const Qx_Disp_Linkable custom = custom_linkable();
    EXPECT_EQ(text_of(custom), custom_linkable_text);
    // Reads the hand-written text, not the text just produced, so that a mistake shared by writer
    // and reader cannot cancel out.
    const Qx_Disp_Linkable back = read_record(custom_linkable_text, Qx_Disp_Linkable(0));
    expect_same_fields(back, custom);

    Qx_Disp_Link link(0);
    link.enabled = true;
    link.font.face = "Mono";
    link.label = "Label: with colon";
    link.arrow_style = 3;
    link.line = {2, {1, 2, 3}, 4};
    // The link has no hand-written text for these values, so its own output is read back. Equal
    // texts alone would miss a field that is never written, which is why label and line are also
    // compared directly.
    const Qx_Disp_Link link_back = read_record(text_of(link), Qx_Disp_Link(0));
    EXPECT_EQ(text_of(link_back), text_of(link));
    EXPECT_EQ(link_back.label, "Label: with colon");
    EXPECT_EQ(link_back.line, link.line);
}

TEST(Display_Records, CrLfLinesReadLikeLfLines) {
    std::string crlf;
    for (char c : custom_linkable_text) {
        // A carriage return left on a line would end up at the end of the name, and the field
        // comparison would catch it.
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    expect_same_fields(read_record(crlf, Qx_Disp_Linkable(0)), custom_linkable());
}

TEST(Display_Records, ReadingToleratesOrderCaseUnknownKeysAndMissingEnds) {
    struct Row {
        const char* name;
        std::string text;
        Qx_Font_Info font;
        Qx_Line_Info line;
    };
    // Expected values use member order, and an empty pair of braces means the defaults, with size
    // 10 and width 1. In the first row 300 is 256 + 44, so red is 44, -1 becomes 255, and the size
    // is not mentioned and stays 10. In the second, Format and face stand outside the font block
    // and change nothing, while SIZE has no digits and becomes 0. In the fourth, Width 9 comes too
    // early and is skipped, but Style 1 counts although no end line follows.
    const Row rows[] = {
        {"red 300 keeps the low byte",
         "Qx_Display_Base\nQx_Font_Info\nQx_Color\nRed:  300\nGreen:  -1\nEnd Qx_Color\n"
         "End Qx_Font_Info\nEnd Qx_Display_Base\n",
         {0, {44, 255, 0}, "", 10},
         {}},
        {"font keys outside the font block are skipped; any case, a tab in the end line",
         "Qx_Display_Base\n  FORMAT:  3\nWeight:  700\nface:   Arial  \n"
         "Qx_Font_Info\nSIZE:x\nEND\tqx_font_info\nEnd Qx_Display_Base\n",
         {0, {}, "", 0},
         {}},
        {"Format before Face; trailing blanks dropped; no digits read 0",
         "Qx_Display_Base\nQx_Font_Info\nFormat:  3\nFace:   Arial  \nSize:  x\n"
         "End Qx_Font_Info\nEnd Qx_Display_Base\n",
         {3, {}, "Arial", 0},
         {}},
        {"own keys before the base's end line are skipped",
         "Qx_Display_Base\nName Pos:  2\nQx_Line_Info\nWidth:  9\nEnd Qx_Line_Info\n"
         "End Qx_Display_Base\nQx_Disp_Linkable\nQx_Line_Info\nStyle:  1\n",
         {},
         {1, {}, 1}},
        {"empty text", "", {}, {}},
    };
    for (const Row& row : rows) {
        const Qx_Disp_Linkable back = read_record(row.text, Qx_Disp_Linkable(0));
        EXPECT_EQ(back.font, row.font) << row.name;
        EXPECT_EQ(back.line, row.line) << row.name;
        // The fourth row offers Name Pos 2 inside the base block, so a 1 here shows that it was
        // skipped there.
        EXPECT_EQ(back.name_position, 1) << row.name;
    }
}

TEST(Display_Records, ReadingLeavesUnmentionedFieldsAsTheCallerSetThem) {
    Qx_Disp_Linkable preset = custom_linkable();
    const Qx_Disp_Linkable back =
        read_record("Qx_Display_Base\nEnd Qx_Display_Base\nQx_Disp_Linkable\nShow Bitmap:  no\n"
                    "Name:  Drill.bmp\n",
                    preset);
    EXPECT_FALSE(back.show_bitmap);
    EXPECT_EQ(back.name, "Drill.bmp");
    // The preset still holds its original values, because read_record worked on a copy. With the
    // two mentioned fields brought up to date, the comparison covers the unmentioned ones.
    preset.show_bitmap = false;
    preset.name = "Drill.bmp";
    expect_same_fields(back, preset);
}

class Display_Accessors : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        // A fatal failure here keeps the test body from running, so the tests can use the project
        // without checking it again.
        ASSERT_NE(project, nullptr);
        use = project->create_note("Drill");
        other = project->create_note("Press");
    }
    // Lets go of the notes while the project they came from still exists.
    void TearDown() override {
        use.reset();
        other.reset();
    }
    // The marker text tells a note without such a glossary from one whose glossary is empty, which
    // the creation test depends on.
    std::string stored(Qx_Note& owner, std::string_view name) {
        Qx_Ref<Qx_Glossary> glossary = owner.find_value_glossary(name);
        return glossary ? glossary->text() : "<missing>";
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
    Qx_Ref<Qx_Note> use;
    Qx_Ref<Qx_Note> other;
};

TEST_F(Display_Accessors, FindModeAddsNothingAndCreateModeAddsAnEmptyRecord) {
    EXPECT_EQ(use->linkable_display_info(false), nullptr);
    EXPECT_EQ(use->link_display_info(false), nullptr);
    EXPECT_EQ(use->use_ids().used(), 0);

    auto record = use->linkable_display_info(true);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->owner_id(), use->id());
    EXPECT_EQ(use->use_ids().used(), 1);
    // Creating the record only adds an empty glossary; the default text appears there once save
    // has run.
    EXPECT_EQ(stored(*use, "@Linkable Display Info"), "");
    record->save(*project);
    EXPECT_EQ(stored(*use, "@Linkable Display Info"), default_linkable_text);
    EXPECT_NE(use->linkable_display_info(false), nullptr);
}

// Both notes use the same record name. The second save comes after the first, so a record shared
// between them would lose the label "mine".
TEST_F(Display_Accessors, EachElementKeepsItsOwnRecord) {
    auto mine = use->link_display_info(true);
    auto theirs = other->link_display_info(true);
    mine->label = "mine";
    mine->save(*project);
    theirs->save(*project);
    EXPECT_EQ(use->link_display_info(false)->label, "mine");
    EXPECT_EQ(other->link_display_info(false)->label, "");
}

TEST_F(Display_Accessors, LoadingOverCallerValuesCreatesTheRecordAndLetsItsTextWin) {
    Qx_Disp_Link preset(use->id());
    preset.arrow_style = 4;
    preset.line.width = 3;
    // Creates the glossary, whose text is empty, so there is nothing to read over the preset
    // values.
    use->load_link_display_info(preset);
    EXPECT_EQ(preset.arrow_style, 4) << "an empty record keeps the caller's values";
    EXPECT_NE(preset.glossary_id(), 0u);

    Qx_Ref<Qx_Glossary> glossary = use->find_value_glossary("@Link Display Info");
    // The text gives the arrow style but no line width, so the second load must take 2 from the
    // text and keep the caller's width of 3. The key follows the base's end line directly, with no
    // opening line for the link block.
    glossary->replace_text("Qx_Display_Base\nEnd Qx_Display_Base\nArrow Style:  2\n");
    Qx_Disp_Link again(use->id());
    again.line.width = 3;
    use->load_link_display_info(again);
    EXPECT_EQ(again.arrow_style, 2);
    EXPECT_EQ(again.line.width, 3);
    // Still one use after two loads: the second found the glossary that the first had made.
    EXPECT_EQ(use->use_ids().used(), 1);
}

} // namespace
