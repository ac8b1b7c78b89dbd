/*
 * Checks how text is told to be UTF-8 or Windows-1252 and how UTF-8 is turned into code page
 * bytes. One table drives it all: each row's bytes are judged whole, then again through a scan fed
 * in blocks, and the UTF-8 rows go on to the conversion.
 */
#include "neutral_text/Text_Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The same line in the code page and in UTF-8; the oracle is the byte table written out here.
TEST(Text_Encoding, texts_are_detected_and_converted) {
    struct Row {
        const char* name;
        std::string bytes;
        Text_Encoding encoding;
        std::string cp1252; // what the model receives
        std::vector<std::pair<int, char32_t>> unmapped;
    };
    const Row rows[] = {
        {"plain ASCII", "Name: Paint\n", Text_Encoding::windows_1252, "Name: Paint\n", {}},
        {"code page text",
         "Name: Caf\xE9 \x80\n",
         Text_Encoding::windows_1252,
         "Name: Caf\xE9 \x80\n",
         {}},
        {"UTF-8 without mark",
         "Name: Caf\xC3\xA9 \xE2\x82\xAC\n",
         Text_Encoding::utf8,
         "Name: Caf\xE9 \x80\n",
         {}},
        {"UTF-8 with mark",
         "\xEF\xBB\xBFName: Caf\xC3\xA9\n",
         Text_Encoding::utf8,
         "Name: Caf\xE9\n",
         {}},
        {"mark alone", "\xEF\xBB\xBF", Text_Encoding::utf8, "", {}},
        {"character outside the code page",
         "A\nName: \xE4\xB8\xAD\xF0\x9F\x99\x82\n",
         Text_Encoding::utf8,
         "A\nName: ??\n",
         {{2, 0x4E2D}, {2, 0x1F642}}},
        {"code page bytes that look like a cut sequence",
         "Caf\xC3",
         Text_Encoding::windows_1252,
         "Caf\xC3",
         {}},
        {"UTF-8 ending in a sequence", "Caf\xC3\xA9", Text_Encoding::utf8, "Caf\xE9", {}},
        {"overlong form is not UTF-8", "x\xC0\xAF", Text_Encoding::windows_1252, "x\xC0\xAF", {}},
        {"surrogate is not UTF-8", "\xED\xA0\x80", Text_Encoding::windows_1252, "\xED\xA0\x80", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(detect_text_encoding(row.bytes), row.encoding) << row.name;
        // Taken a few bytes at a time, every sequence is cut somewhere.
        for (std::size_t block = 1; block <= 5; ++block) {
            // A fresh scan for each block size, as it must carry a cut sequence from one take to
            // the next. The result is asked for only after the last block, since a lone \xC3 at
            // the end decides the answer.
            Text_Encoding_Scan scan;
            for (std::size_t at = 0; at < row.bytes.size(); at += block) {
                scan.take(std::string_view(row.bytes).substr(at, block));
            }
            EXPECT_EQ(scan.result(), row.encoding) << row.name << ", blocks of " << block;
        }
        if (row.encoding != Text_Encoding::utf8) {
            continue;
        }
        std::vector<Unmapped_Character> unmapped;
        EXPECT_EQ(utf8_to_cp1252(row.bytes, unmapped), row.cp1252) << row.name;
        std::vector<std::pair<int, char32_t>> got;
        // Put into pairs so that one comparison covers line, code point and order.
        for (const Unmapped_Character& u : unmapped) {
            got.emplace_back(u.line, u.code_point);
        }
        EXPECT_EQ(got, row.unmapped) << row.name;
    }
}

} // namespace
