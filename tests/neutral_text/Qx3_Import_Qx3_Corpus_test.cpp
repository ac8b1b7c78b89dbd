#include "tests/neutral_text/Qx3_Import_Qx3_Fuzz_Entry.h"

#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every neutral text fixture (the written ones, the Qx0 ones and the readers' own broken texts)
// through both IDEF3 readers under every option set: the same entry as the fuzz target, here
// under the sanitizers.
std::vector<std::string> corpus() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture_path(""))) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            texts.push_back(read_bytes(entry.path().string()));
        }
    }
    const std::string header = "Tellum Neutral Text;  Version:2.20\n";
    texts.push_back(header + "Process Pool\nProcess 1\nName: A\nElaboration\nObject List\n");
    texts.push_back(header + "Object Pool\n" + std::string(3000, '\n') + "Object 1\n");
    texts.push_back(std::string("Qx3 Dump Text: 2.820\0\r\nState Pool\n\0State 3\r\n", 42));
    const std::string qx0_header = "Qx0 Neutral Text;  Version:1.00\n";
    texts.push_back(qx0_header + "Activity Pool\nActivity 1\nName: A\nProperty List\nProperty\n"
                                 "Name: @Elab_Info\nGlossary\nElaboration\nObject Occurrence List\n"
                                 "Object-Occurrence 40 (\n");
    texts.push_back(qx0_header + "Concept Pool\nConcept 2\nName: J\nConcept 2\nName: J\n");
    return texts;
}

TEST(Qx3_Import_Corpus, EveryOptionSetSurvivesEveryText) {
    const std::vector<std::string> texts = corpus();
    ASSERT_GT(texts.size(), 7U);
    for (const std::string& text : texts) {
        for (int options = 0; options < qx3_import_fuzz::option_kinds; ++options) {
            std::string input(1, static_cast<char>(options));
            input += text;
            const int messages = qx3_import_fuzz::read_input(
                reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            // The limit stops a read; the blocks it leaves open add at most a few more.
            EXPECT_LE(messages, Qx_Import_Text::message_limit + 10);
        }
    }
}

// The reader's broken texts are read without a crash and report what they lack.
TEST(Qx3_Import_Corpus, BrokenTextsReportTheirDefects) {
    struct Row {
        const char* file;
        int code;
    };
    const Row rows[] = {
        {"idef3_reader/missing_end_lines.txt", Qx_Import_Text::msg_missing_end},
        {"idef3_reader/bad_numbers.txt", Qx_Import_Text::msg_no_number},
        {"idef3_reader/bad_numbers.txt", Qx_Import_Text::msg_no_such_item},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string text = read_bytes(fixture_path(row.file));
        ASSERT_FALSE(text.empty());
        auto project = make_dump_project();
        Qx3_Import_Info info;
        Qx_Job_Status status;
        std::istringstream in(text);
        Qx3_Import_Qx3 reader(*project, in, status, info);
        (void)reader.run();
        bool found = false;
        for (auto* node = info.messages.head(); node != nullptr; node = node->next) {
            found = found || node->item->code() == row.code;
        }
        EXPECT_TRUE(found);
    }
}

} // namespace
