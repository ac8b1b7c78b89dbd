/*
 * Runs one writer through headings, a paragraph, phrase and emphasis tags, a list and a link, and
 * compares the whole output as one string, so order and line ends count too.
 */
#include "reports/Html_Tag_Writer.h"

#include "reports/Qx_Text_Style.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Html_Tag_Writer, Tags) {
    std::ostringstream out;
    Html_Tag_Writer w(&out);
    // Levels are brought into 1 to 6: 9 comes out as H6 and 0 as H1. Alignment 7 writes no ALIGN.
    w.begin_heading(9, Html_Tag_Writer::align_left);
    w.end_heading();
    w.begin_heading(0, 7);
    w.end_heading();
    w.paragraph_start(Html_Tag_Writer::align_centre);
    w.phrase_tag(Html_Tag_Writer::phrase_small, true);
    w.emphasis_tags(0xFFF, true);
    w.emphasis_tags(0xFFF, false);
    w.phrase_tag(Html_Tag_Writer::phrase_small, false);
    w.phrase_tag(Html_Tag_Writer::phrase_none, true);
    w.paragraph_end();
    const Html_Ordered_List list;
    w.list_start(list);
    w.list_item();
    Html_Link_Info link;
    link.url = "a.htm";
    link.text = "A & B";
    w.write_link(link);
    w.list_end(list);
    w.rule();
    w.line_break();
    EXPECT_EQ(out.str(), "<H6 ALIGN=LEFT></H6>\n<H1></H1>\n<P ALIGN=CENTER> <SMALL>"
                         "<STRONG><EM><S><U><SUP><SUB></SUB></SUP></U></S></EM></STRONG>"
                         "</SMALL></P>\n<OL>\n<LI> <A HREF=\"a.htm\">A &amp; B</A>\n</OL>\n"
                         "<HR>\n<BR>\n");
    // The level reads back as brought into range, 1 and not the 0 passed in.
    EXPECT_EQ(w.heading_level(), 1);
    EXPECT_EQ(w.alignment(), Html_Tag_Writer::align_centre);
}

} // namespace
