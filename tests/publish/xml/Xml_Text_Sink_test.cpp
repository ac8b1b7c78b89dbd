// The XML sink's text against the same pieces put through a text-mode conversion: every line
// feed as CR LF, wherever it stands and however the pieces fall across the blocks.
#include "publish/xml/Xml_Text_Sink.h"
#include "tests/reports/Report_Test_Support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

TEST(Xml_Text_Sink, writes_every_line_feed_as_cr_lf_across_blocks) {
    std::stringbuf file;
    Xml_Text_Sink sink(&file);
    std::string plain;
    const std::string inner = "two\nlines\r\nand a CR LF";
    const std::string long_text(Xml_Text_Sink::block_size + 17, 'x');
    std::string long_lines(Xml_Text_Sink::block_size / 2, 'y');
    long_lines += "\n\n";
    long_lines += long_lines;
    // Enough rounds for the pieces to meet the end of a block at every place in them.
    for (int round = 0; round < 9000; ++round) {
        sink << "  <tag id=\"" << round << "\">\n";
        plain += "  <tag id=\"" + std::to_string(round) + "\">\n";
        sink << inner << '\n' << -round << std::uint32_t{4000000000U} << 'c';
        plain += inner + "\n" + std::to_string(-round) + "4000000000c";
        sink.blanks(static_cast<std::size_t>(round % 40));
        plain += std::string(static_cast<std::size_t>(round % 40), ' ');
        sink << "a\nliteral\n" << std::string_view("\n");
        plain += "a\nliteral\n\n";
        if (round % 3000 == 1) {
            sink << long_text << long_lines;
            plain += long_text + long_lines;
        }
    }
    sink.flush();
    const std::string expected = as_text_file(plain);
    const std::string written = file.str();
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

TEST(Xml_Text_Sink, without_a_target_drops_the_text) {
    Xml_Text_Sink sink(nullptr);
    sink << "dropped\n" << 12 << std::string(Xml_Text_Sink::block_size * 2, 'z');
    sink.flush();
    std::stringbuf file;
    sink.set_target(&file);
    sink << "kept\n";
    sink.flush();
    EXPECT_EQ(file.str(), "kept\r\n");
}

} // namespace
