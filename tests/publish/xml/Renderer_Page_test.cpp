// The renderer page: its lines, the document's name escaped for the markup and for the script
// string, and plug-in addresses that stay beside the page.
#include "publish/xml/Renderer_Page.h"

#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

namespace {

// Builds the renderer page in memory, checks its text piece by piece, then checks the bytes that
// reach the disk. The first test peels off a fixed head and tail and searches the one script line
// left between them. The second runs difficult document names through renderer_page_name and
// through the whole page, so the escaping and its use are both covered. The last compares the
// written file with renderer_page_text, which ties the two functions together.
TEST(Renderer_Page, lines_of_the_page_around_the_applet_markup) {
    const std::string page = renderer_page_text("model.xml");
    const std::string head = "<HTML>\r\n<HEAD>\r\n<TITLE>XML/IDEF3 RENDERER VERSION 2.0, VORN "
                             "</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"#ffffff\" "
                             "LINK=\"#000099\">\r\n\r\n<SCRIPT>\r\nvar "
                             "awidth=screen.width*0.96;\r\nvar aheight=screen.height*0.74;\r\n";
    EXPECT_EQ(page.substr(0, head.size()), head);
    const std::string tail = "\");\r\n</SCRIPT>\r\n</BODY>\r\n</HTML>\r\n";
    // This has to stop the test: the sizes are unsigned, so with a shorter page the subtraction
    // below would wrap and substr would throw.
    ASSERT_GT(page.size(), tail.size());
    EXPECT_EQ(page.substr(page.size() - tail.size()), tail);
    // The tail starts with the quote that closes the document.write string, so what remains is the
    // call and its still open string.
    const std::string script = page.substr(head.size(), page.size() - head.size() - tail.size());
    EXPECT_EQ(script.find('\n'), std::string::npos) << "the write is one line";
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with this text.
    EXPECT_EQ(script.rfind("document.write(\"<OBJECT classid='clsid:8AD9C840-044E-11D1-B3E9-"
                           "00805F499D93' WIDTH = \"+awidth+\" HEIGHT = \"+aheight+\"",
                           0),
              0U)
        << script;
    for (const char* part :
         {" <PARAM NAME = CODE VALUE = RendererContainer > <PARAM NAME = ARCHIVE VALUE = "
          "Renderer.jar >",
          " <PARAM NAME='type' VALUE='application/x-java-applet;version=1.3'> <PARAM "
          "NAME='scriptable' VALUE='false'>",
          " <PARAM NAME = XMLFILE VALUE  = 'model.xml'>",
          " <COMMENT> <EMBED type='application/x-java-applet;version=1.3'",
          "XMLFILE = 'model.xml'  scriptable=false",
          "><NOEMBED></NOEMBED></EMBED></COMMENT></OBJECT>"}) {
        EXPECT_NE(script.find(part), std::string::npos) << part;
    }
    // Both plug-in addresses are relative: nothing is fetched from another place.
    EXPECT_EQ(page.find("://"), std::string::npos);
    EXPECT_EQ(page.find("codebase='/"), std::string::npos);
    EXPECT_NE(page.find("codebase='plugin/jinstall-13-win32.cab#Version=1,3,0,0'"),
              std::string::npos);
    EXPECT_NE(page.find("pluginspage='plugin/plugin-install.html'"), std::string::npos);
}

// A name can end neither the single-quoted attribute, the double-quoted script string nor the
// script element.
TEST(Renderer_Page, names_are_escaped_for_the_markup_and_the_string) {
    struct Row {
        const char* name;
        const char* escaped;
    };
    // In the a"b.xml row the quote becomes &quot; and its ampersand is not escaped again. The
    // backslash and the line break get script escapes instead, because the name also sits inside a
    // script string.
    const Row rows[] = {
        {"plain.xml", "plain.xml"},
        {"it's.xml", "it&#39;s.xml"},
        {"a\"b.xml", "a&quot;b.xml"},
        {"</SCRIPT><script>x()</script>.xml",
         "&lt;/SCRIPT&gt;&lt;script&gt;x()&lt;/script&gt;.xml"},
        {"a&b.xml", "a&amp;b.xml"},
        {"back\\slash.xml", "back\\\\slash.xml"},
        {"line\nbreak.xml", "line\\x0abreak.xml"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(renderer_page_name(row.name), row.escaped) << row.name;
        const std::string page = renderer_page_text(row.name);
        EXPECT_NE(page.find(std::string("VALUE  = '") + row.escaped + "'>"), std::string::npos)
            << row.name;
        // The page's own tag is the upper-case <SCRIPT>, so a lower-case one could only have come
        // from the name.
        EXPECT_EQ(page.find("<script>"), std::string::npos) << row.name;
    }
}

TEST(Renderer_Page, written_whole_or_reported) {
    const Scratch_Dir dir;
    EXPECT_TRUE(write_renderer_page(dir.file("p.html"), "p.xml"));
    // Comparing bytes also shows that each \r\n reaches the file unchanged.
    EXPECT_EQ(read_file_bytes(dir.file("p.html")), renderer_page_text("p.xml"));
    EXPECT_FALSE(write_renderer_page(dir.file("missing/p.html"), "p.xml"));
}

} // namespace
