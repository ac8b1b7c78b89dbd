/*
 * Feeds whole, shortened and deliberately broken MPX files to the fuzz target's entry as part of
 * the ordinary test run. corpus() gathers the texts, and the test hands each one to load_input()
 * twice, with a mode byte in front, along with the path of one database prepared beforehand from
 * the template and the seed.
 */
#include "tests/bridge/Mpx_Fuzz_Entry.h"

#include "tests/bridge/Recording_User.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Without the environment variable the path is relative, so the test then has to run from the
// folder that holds tests/.
std::string mpx_fixtures() {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return std::string(root != nullptr ? root : "tests/fixtures") + "/bridge/mpx";
}

// The MPX fixtures, each whole and cut short at a few places, and some broken files, through
// the fuzz target's entry in both modes (here under the sanitizers).
std::vector<std::string> corpus() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mpx_fixtures())) {
        if (entry.is_regular_file() && entry.path().extension() == ".mpx") {
            const std::string text = read_file_bytes(entry.path().string());
            files.push_back(text);
            // Cuts at a third and a half mostly land inside a record; the last takes off three
            // characters, so a closing line end goes along with the character before it.
            for (const std::size_t cut : {text.size() / 3, text.size() / 2, text.size() - 3}) {
                files.push_back(text.substr(0, cut));
            }
        }
    }
    // An opening with records 11, 30 and 40, put before most broken records so that the reading
    // gets as far as them.
    const std::string head = "MPX,x\r\n11,2\r\n30,a,b,c,d,1/2/2027\r\n40,ID,Name\r\n";
    files.push_back("MPX");
    files.push_back(head + "60,Text2\n50,1,\"\"\"\",2\n70,1,\"a\n75,1,1,\n");
    files.push_back(head + "50,1," + std::string(40000, 'x') + ",1\r\n60,x\r\n");
    files.push_back(head + "50,1,R,1\r\n51,\"" + std::string(5, '\x7f') + "\r\n\r\n60,x\r\n");
    files.push_back(head + "99999,1\r\n60,x\r\n");
    files.push_back(head + "60,x\r\n70,-1,T,1\r\n75,1,1,h\r\n70,1,,\r\n75,99999999999,1,\r\n");
    // The length is given because the text holds zero bytes; without it the string would end after
    // "MPX".
    files.push_back(std::string("MPX\0\r\n40\0,1,2\r\n60,\xff\r\n", 20));
    return files;
}

TEST(Mpx_Corpus, EveryFileLoadsWholeOrChangesNothing) {
    Scratch_Dir scratch;
    const std::string prepared = scratch.file("prepared.mdb");
    const std::string command =
        "sqlite3 '" + prepared + "' < '" + mpx_fixtures() +
        "/../../../../resources/bridge/FerrowindTemplate.sql' && sqlite3 '" + prepared + "' < '" +
        mpx_fixtures() + "/seed.sql'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Recording_User user;
    const std::vector<std::string> files = corpus();
    // Guards against a fixture folder that is nearly empty: with the 7 texts written above and 4
    // from each fixture, it takes at least 4 fixtures to pass.
    ASSERT_GT(files.size(), 20U);
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (const char mode : {'\0', '\1'}) {
            // The mode goes in as the first byte, and data() with size() carries zero bytes
            // through, where a plain C string would stop at a mode of 0.
            const std::string input = mode + files[i];
            EXPECT_TRUE(mpx_fuzz::load_input(reinterpret_cast<const std::uint8_t*>(input.data()),
                                             input.size(), prepared, scratch.path()))
                << "file " << i << " in mode " << static_cast<int>(mode);
        }
    }
}

} // namespace
