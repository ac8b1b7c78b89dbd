/*
 * Checks how Qx_Load_Support tells the kinds of text apart, first from a single line and then from
 * files written to a scratch directory, where the first line that is not blank decides.
 */
#include "neutral_text/Qx_Load_Support.h"

#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(Load_Support, ClassifiesFirstLines) {
    struct Row {
        std::string line;
        int kind;
    };
    // Leading blanks, letter case and anything after the header are ignored, so even "Zent Neutral
    // Texts" matches. A header cut short or preceded by another byte, such as 0x93, gives
    // kind_unknown.
    const Row rows[] = {
        {"Qx0 Neutral Text;  Version:3.00", Qx_Load_Support::kind_qx0},
        {"BRIVON NEUTRAL TEXT", Qx_Load_Support::kind_brivon},
        {" tellum neutral text; Version 1.0", Qx_Load_Support::kind_tellum},
        {"Qx4 Neutral Text", Qx_Load_Support::kind_qx4},
        {"  <?xml version=\"1.0\"?>", Qx_Load_Support::kind_qx0_dos},
        {"Zent Neutral Texts", Qx_Load_Support::kind_zent},
        {"Qx3 Dump Text", Qx_Load_Support::kind_unknown},
        {"Tellum Neutral", Qx_Load_Support::kind_unknown},
        {"", Qx_Load_Support::kind_unknown},
        {"\x93Zent Neutral Text", Qx_Load_Support::kind_unknown},
    };
    const Qx_Load_Support support;
    for (const Row& row : rows) {
        EXPECT_EQ(support.classify(row.line), row.kind) << row.line;
    }
}

TEST(Load_Support, DetectsTheKindOfAFile) {
    struct Row {
        const char* name;
        std::string bytes;
        int kind;
    };
    // The long line has 17 + 133 = 150 characters, and its kind must still be found.
    const Row rows[] = {
        {"blank_first.txt", "\r\n   \n\t\r\n Tellum Neutral Text\r\n",
         Qx_Load_Support::kind_tellum},
        {"long_line.txt", "Zent Neutral Text" + std::string(133, 'x') + "\n",
         Qx_Load_Support::kind_zent},
        {"no_newline.txt", "Qx4 Neutral Text", Qx_Load_Support::kind_qx4},
        {"blank_only.txt", "\n\n  \r\n", Qx_Load_Support::kind_unknown},
        {"empty.txt", "", Qx_Load_Support::kind_unknown},
        {"markup.txt", "<?xml version=\"1.0\"?>\n<model/>\n", Qx_Load_Support::kind_qx0_dos},
    };
    Scratch_Dir scratch;
    const Qx_Load_Support support;
    for (const Row& row : rows) {
        const std::string path = scratch.path() + "/" + row.name;
        // Binary mode keeps each CR LF as written. The temporary stream is destroyed at the end of
        // the statement, so the file is closed before it is read.
        std::ofstream(path, std::ios::binary) << row.bytes;
        EXPECT_EQ(support.detect_file_kind(path), row.kind) << row.name;
    }
    // A file that cannot be found gives the same answer as an empty one.
    EXPECT_EQ(support.detect_file_kind(scratch.path() + "/absent.txt"),
              Qx_Load_Support::kind_unknown);
}

} // namespace
