// The display section of the database import over the shop database: the cell conversions of
// the display tables, the display records of elements and links, and attached files.
#include "database/Qx3_ODBC_Display_Reader.h"

#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "tests/database/Shop_Import_Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Display_Section : public Db_Import {
protected:
    // Builds a new reader over the tables and context that with_services hands out. They are lent
    // for the length of the call, so nothing taken from the reader should be kept beyond it.
    template <class Call> void with_display(Call call) {
        with_services([&](Qx_ODBC_Tables& tables, Qx3_Import_Context& cx) {
            Qx3_ODBC_Display_Reader display(tables, cx);
            call(display);
        });
    }
};

TEST(Display_Conversions, cells_convert_with_the_tables_own_spellings) {
    using R = Qx3_ODBC_Display_Reader;
    // The flag is true for the exact text "Yes"; another case, a leading blank or the word NULL
    // all give false.
    EXPECT_TRUE(R::display_flag("Yes"));
    EXPECT_FALSE(R::display_flag("yes"));
    EXPECT_FALSE(R::display_flag(" Yes"));
    EXPECT_FALSE(R::display_flag("NULL"));

    struct Word {
        const char* text;
        std::int32_t value;
    };
    // An unknown style falls back to 2, the dashed line. Case matters: "dotted_line" is not
    // recognised and gives 2, not 1.
    for (const Word w : {Word{"Solid_Line", 0},
                         {"Dotted_Line", 1},
                         {"Dashed_Line", 2},
                         {"dotted_line", 2},
                         {"NULL", 2},
                         {"", 2}}) {
        EXPECT_EQ(R::line_style(w.text), w.value) << w.text;
    }
    // Here the fallback is 0, no arrow, and the whole word has to match: the extra letter in
    // "Closed_Diamonds" is enough to miss.
    for (const Word w : {Word{"No_Arrow", 0},
                         {"Single_Arrow", 1},
                         {"Double_Arrow", 2},
                         {"Open_Dot", 3},
                         {"Closed_Dot", 4},
                         {"Open_Diamond", 5},
                         {"Closed_Diamond", 6},
                         {"single_arrow", 0},
                         {"Closed_Diamonds", 0}}) {
        EXPECT_EQ(R::arrow_style(w.text), w.value) << w.text;
    }
    for (const Word w : {Word{"Hide_Name", 0},
                         {"Name_Above", 1},
                         {"Name_Below", 2},
                         {"NPT_Error", 7},
                         {"name_below", 7}}) {
        // The second argument is the value for an unrecognised word. 7 lies outside the real codes
        // 0 to 2, so a 7 in the result can come from the fallback alone.
        EXPECT_EQ(R::name_position(w.text, 7), w.value) << w.text;
    }
    // Leading blanks and a sign are accepted and reading stops at the first other character, so
    // "7px" is 7 and text without digits is 0. Numbers too large for 32 bits are held at the
    // nearest limit.
    for (const Word w : {Word{"12", 12},
                         {"  -3", -3},
                         {"+4", 4},
                         {"7px", 7},
                         {"NULL", 0},
                         {"", 0},
                         {"99999999999", 2147483647},
                         {"-99999999999", -2147483647 - 1}}) {
        EXPECT_EQ(R::display_number(w.text), w.value) << w.text;
    }
    // The number is cut to its low byte, not limited to 255: 300 - 256 = 44, 256 gives 0 and -1
    // gives 255.
    for (const Word w : {Word{"300", 44}, {"255", 255}, {"256", 0}, {"-1", 255}, {"NULL", 0}}) {
        EXPECT_EQ(R::colour_byte(w.text), w.value) << w.text;
    }
}

// Adds a flow with three uses of one process and a link from the first use to the second. The
// third use stays unlinked so that a test can make another link.
class Display_Records : public Display_Section {
protected:
    void SetUp() override {
        // The base comes first because target, in which the elements are made, is set up there.
        Display_Section::SetUp();
        flow = target->create_process_flow("F");
        Qx_Ref<Qx3_UOB> uob = target->create_uob("U");
        use = target->create_uob_use(*uob, *flow, false);
        other = target->create_uob_use(*uob, *flow, false);
        third = target->create_uob_use(*uob, *flow, false);
        link = target->create_pf_link(*flow, *use, *other);
    }
    void TearDown() override {
        // The references are released before the base tears down, so none of them is still held
        // when the base class clears its own state.
        link.reset();
        third.reset();
        other.reset();
        use.reset();
        flow.reset();
        Display_Section::TearDown();
    }
    Qx_Ref<Qx3_Process_Flow> flow;
    Qx_Ref<Qx3_Uob_Use> use;
    Qx_Ref<Qx3_Uob_Use> other;
    Qx_Ref<Qx3_Uob_Use> third;
    Qx_Ref<Qx3_PF_Link> link;
};

TEST_F(Display_Records, an_element_row_sets_place_and_style_and_NULL_keeps_a_field) {
    ASSERT_TRUE(use);
    // Row for element 500. The word 'NULL' is a text here, unlike the SQL NULLs at the end, and
    // stands in the name cell; the colour begins with 300 to show the cut to a byte.
    sql("INSERT INTO Linkable_CDI VALUES ('Yes','NULL','Yes','Name_Below','0','0','Dotted_Line',"
        "'3',300,2,1,'257','','12',4,5,6,'500','Shop',1,NULL,NULL)");
    with_display(
        [&](Qx3_ODBC_Display_Reader& display) { display.read_linkable_display_record(*use, 500); });
    EXPECT_TRUE(codes().empty()) << first_text();
    // 0 is a real row and column. A negative number is what leaves the place automatic.
    EXPECT_EQ(use->user_row(), 0);
    EXPECT_EQ(use->user_column(), 0);
    auto record = use->linkable_display_info(false);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->enabled);
    // The 'NULL' cell leaves the name of the newly made record as it was, which is empty.
    EXPECT_EQ(record->name, "");
    EXPECT_TRUE(record->show_bitmap);
    EXPECT_EQ(record->name_position, 2);
    EXPECT_EQ(record->line.style, 1);
    EXPECT_EQ(record->line.width, 3);
    // 300 is stored as 44, whereas the font format 257 below keeps its full value.
    EXPECT_EQ(record->line.color, (Qx_Color{44, 2, 1}));
    EXPECT_EQ(record->font.format, 257U);
    EXPECT_EQ(record->font.face, "");
    EXPECT_EQ(record->font.size, 12);
    EXPECT_EQ(record->font.color, (Qx_Color{4, 5, 6}));
}

TEST_F(Display_Records, a_negative_place_stays_automatic_and_no_row_changes_nothing) {
    ASSERT_TRUE(use);
    // Remembered before the read, as the place must come out unchanged whatever its starting
    // values are.
    const std::int32_t row = use->user_row();
    const std::int32_t column = use->user_column();
    // The row is 2 but the column is -1. The place is taken as a pair, so the valid 2 is not used
    // either.
    sql("INSERT INTO Linkable_CDI VALUES ('yes','pic.bmp','No','NPT_Error','2','-1','NULL',"
        "'NULL',0,0,0,'0','Arial','NULL',0,0,0,'500','Shop',1,NULL,NULL)");
    with_display([&](Qx3_ODBC_Display_Reader& display) {
        display.read_linkable_display_record(*use, 500);
        // There is no row for 501, and this second read must leave what the row for 500 has just
        // set.
        display.read_linkable_display_record(*use, 501);
    });
    EXPECT_TRUE(codes().empty()) << first_text();
    EXPECT_EQ(use->user_row(), row);
    EXPECT_EQ(use->user_column(), column);
    auto record = use->linkable_display_info(false);
    ASSERT_NE(record, nullptr);
    // The cell holds 'yes' in small letters, which does not count as set.
    EXPECT_FALSE(record->enabled);
    EXPECT_EQ(record->name, "pic.bmp");
    // 'NPT_Error' is no known position, so the fallback handed in by the reader applies, which is
    // 1 here.
    EXPECT_EQ(record->name_position, 1);
    EXPECT_EQ(record->line.style, 2);
    EXPECT_EQ(record->line.width, 0);
    EXPECT_EQ(record->font.face, "Arial");
}

TEST_F(Display_Records, a_link_row_sets_its_record_and_two_rows_give_message_15) {
    ASSERT_TRUE(link);
    // Link 600 has one row. Its last colour number 265 becomes 265 - 256 = 9, and the 'NULL' label
    // leaves the text empty.
    sql("INSERT INTO Link_CDI VALUES ('Yes','Open_Diamond','NULL','Solid_Line','2',1,2,3,'1',"
        "'Times','9',7,8,265,'600','Shop',1)");
    // This row and the next share the id 601 and differ in the first cell, so neither can be taken
    // as the row of the link.
    sql("INSERT INTO Link_CDI VALUES ('Yes','Open_Dot','Two','Solid_Line','2',1,2,3,'1',"
        "'Times','9',7,8,9,'601','Shop',1)");
    sql("INSERT INTO Link_CDI VALUES ('No','Open_Dot','Two','Solid_Line','2',1,2,3,'1',"
        "'Times','9',7,8,9,'601','Shop',1)");
    with_display(
        [&](Qx3_ODBC_Display_Reader& display) { display.read_link_display_record(*link, 600); });
    auto record = link->link_display_info(false);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->enabled);
    EXPECT_EQ(record->arrow_style, 5);
    EXPECT_EQ(record->label, "");
    EXPECT_EQ(record->line.style, 0);
    EXPECT_EQ(record->line.width, 2);
    EXPECT_EQ(record->line.color, (Qx_Color{1, 2, 3}));
    EXPECT_EQ(record->font.face, "Times");
    EXPECT_EQ(record->font.size, 9);
    EXPECT_EQ(record->font.color, (Qx_Color{7, 8, 9}));

    Qx_Ref<Qx3_PF_Link> second = target->create_pf_link(*flow, *other, *third);
    ASSERT_TRUE(second);
    with_display(
        [&](Qx3_ODBC_Display_Reader& display) { display.read_link_display_record(*second, 601); });
    // Exactly one message in the whole test: reading link 600 gave none, and the doubled row gave
    // 15.
    EXPECT_EQ(codes(), (std::vector<int>{15}));
    // With two candidates nothing is applied, and the link is not even given an empty record.
    EXPECT_EQ(second->link_display_info(false), nullptr);
}

// --- attached files

TEST(Attachment_Merge, new_paths_go_in_front_and_the_old_lines_keep_their_order) {
    struct Row {
        const char* name;
        std::vector<std::string> old_text_lines; // in the order of the text
        std::vector<std::string> paths;          // in row order
        std::vector<std::string> stored;         // in the order of the text
    };
    // Each path goes in front of what is there, so P1 and then P2 before L give P2, P1, L. Paths
    // that differ in case alone count as the same and the spelling already present stays; empty
    // paths are dropped.
    const Row rows[] = {
        {"two paths before one line", {"L"}, {"P1", "P2"}, {"P2", "P1", "L"}},
        {"old lines keep their order", {"L1", "L2"}, {"P"}, {"P", "L1", "L2"}},
        {"case and empty paths", {}, {"/A/b.txt", "/a/B.TXT", ""}, {"/A/b.txt"}},
        {"a path already there", {"http://x.org/"}, {"HTTP://X.ORG/"}, {"http://x.org/"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        W_TList<std::string> lines(true);
        // Lists hold the text's last line at the head.
        for (const std::string& line : row.old_text_lines) {
            // Inserting at 0 turns the order round: L1 and then L2 leave L2 at the head.
            lines.insert_at(new std::string(line), 0);
        }
        Qx3_ODBC_Display_Reader::merge_attachment_paths(lines, row.paths);
        std::vector<std::string> stored;
        // After the merge the walk from the head gives the text from its first line on. With L1,
        // L2 and the path P the list goes in as L2, L1 and comes out as P, L1, L2.
        for (auto* node = lines.head(); node != nullptr; node = node->next) {
            stored.push_back(*node->item);
        }
        EXPECT_EQ(stored, row.stored);
    }
}

TEST_F(Display_Section, attached_files_are_merged_into_the_element_and_none_makes_no_property) {
    // Adds a second file for element 11; /srv/a.txt, expected below, is not inserted by this test
    // and has to be in the shop database already.
    sql("INSERT INTO Attached_File VALUES ('/srv/b.txt', 2, '11', 'Shop', 1)");
    Qx_Ref<Qx3_Fact> fact = target->create_fact("Mine");
    auto lines = std::make_unique<W_TList<std::string>>(true);
    lines->append(new std::string("L"));
    fact->set_attachment_lines(*lines);
    with_display([&](Qx3_ODBC_Display_Reader& display) {
        display.read_attached_files(*fact, 11);
        // No file belongs to 999, so this call must leave the lines merged by the one before it
        // untouched.
        display.read_attached_files(*fact, 999);
    });
    auto merged = fact->attachment_lines(false);
    ASSERT_NE(merged, nullptr);
    Qx_Ref<Qx_Glossary> glossary = fact->find_value_glossary("@Attachment Information");
    ASSERT_TRUE(glossary);
    // a.txt is put in front of L first and b.txt in front of that, and each line ends with a
    // newline.
    EXPECT_EQ(glossary->text(), "/srv/b.txt\n/srv/a.txt\nL\n");

    Qx_Ref<Qx3_Fact> plain = target->create_fact("Plain");
    with_display(
        [&](Qx3_ODBC_Display_Reader& display) { display.read_attached_files(*plain, 999); });
    // An element without attached files gets no property at all, not one with an empty text.
    EXPECT_FALSE(plain->find_value_glossary("@Attachment Information"));
}

} // namespace
