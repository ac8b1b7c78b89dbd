#include "tests/neutral_text/Import_Text_Fuzz_Entry.h"

#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The written neutral texts, the dialect fixtures and a few broken texts, through every reader
// and merge mode (the same entry as the fuzz target, here under the sanitizers).
std::vector<std::string> corpus() {
    std::vector<std::string> texts;
    const std::filesystem::path folder = fixture_path("");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            texts.push_back(read_bytes(entry.path().string()));
        }
    }
    const std::string header = "Tellum Neutral Text\n";
    texts.push_back(header + "Note Pool\nNote 1\nName: A\nGlossary\nno end");
    texts.push_back(header + "Note Pool\nNote 4294967296\nNote List\n99 (\n7 ()\n1 (x\n");
    texts.push_back(header +
                    "Project Properties\nProperty List\nProperty\nProperty #1\n"
                    "Glossary\n" +
                    std::string(40000, 'g') + "\nEnd Property List\n");
    texts.push_back(header + "Unknown Pool\nUnknown\nProperty List\nProperty #2\nName: @x\n"
                             "End\nEnd\nEnd Unknown Pool\n");
    texts.push_back(std::string("Zent Neutral Text\0\nRule Pool\n\0Rule\r\n", 36) +
                    std::string(5000, '\n'));
    return texts;
}

TEST(Import_Text_Corpus, EveryReaderSurvivesEveryText) {
    const std::vector<std::string> texts = corpus();
    ASSERT_GT(texts.size(), 5U);
    for (const std::string& text : texts) {
        for (int first = 0; first < import_text_fuzz::reader_kinds * 4; ++first) {
            std::string input(1, static_cast<char>(first));
            input += text;
            const int messages = import_text_fuzz::read_input(
                reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            // The limit stops a read; the blocks it leaves open add at most a few more.
            EXPECT_LE(messages, Qx_Import_Text::message_limit + 10);
        }
    }
}

} // namespace
