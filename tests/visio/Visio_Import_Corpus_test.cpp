// Drawings from outside: every file of the drawing fixtures through the import, and the files
// that cannot be read refused with their place while the open project stays as it was.
#include "tests/visio/Visio_Import_Fuzz_Entry.h"

#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_Ref.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/Visio_Import_Fixture.h"
#include "tests/visio/Visio_Test_Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Without KX_TEST_FIXTURES the path is relative, so the tests must then run from the folder that
// holds tests/. The argument is simply appended, so a file name works as well as a folder.
std::string fixtures(const std::string& folder) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return (root != nullptr ? std::string(root) : std::string("tests/fixtures")) + "/visio/" +
           folder;
}

std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures(folder))) {
        files.push_back(entry.path().string());
    }
    // directory_iterator gives no fixed order; sorting makes each run visit the files in the same
    // one.
    std::sort(files.begin(), files.end());
    return files;
}

// An open project with a flow, a process and an object, as a user has it before importing.
void fill(Qx3_Project& project) {
    project.create_uob("Cut").reset();
    project.create_object("Blank").reset();
    Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow("Huge");
    flow->set_parent_uob_use(nullptr);
}

struct Bad_Case {
    std::string folder;
    std::string file;
    std::string names; // what the failure names besides the file
};

TEST(Visio_Import_Corpus, UnreadableDrawingsAreRefusedAndChangeNothing) {
    std::vector<Bad_Case> cases;
    for (const std::string& path : files_in("invalid")) {
        cases.push_back({"invalid", std::filesystem::path(path).filename().string(), " line "});
    }
    // Guards against a wrong or emptied folder, which would otherwise let the loop below pass with
    // next to nothing tested.
    ASSERT_GE(cases.size(), 4U);
    // This drawing is refused by page rather than by line, so it brings its own expected text. It
    // is added after the count check, which is about the invalid folder alone.
    cases.push_back({"import", "huge_shape_numbers.vsd", "Page 1 of the drawing"});
    for (const Bad_Case& c : cases) {
        end_visio();
        const std::string path = fixtures(c.folder) + "/" + c.file;
        Visio_Import_Run run;
        fill(*run.project);
        // Taken after fill, so the comparison below covers elements that were there before the
        // import.
        const std::string before = run.describe();
        Visio_Import_Map map;
        set_default_import_pairs(map);
        UI3_Visio_Options options;
        options.import_file = path;
        Qx3_Vs_Doc doc;
        std::string failure;
        EXPECT_NE(read_visio_document(options, map, doc, failure), 0) << c.file;
        EXPECT_NE(failure.find(c.file), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.names), std::string::npos) << failure;
        EXPECT_EQ(doc.page_count, 0) << c.file;
        // The import runs even though the read failed: a document with no pages must add nothing
        // and raise no message.
        run.import(doc, 1);
        EXPECT_EQ(run.describe(), before) << c.file;
        EXPECT_EQ(run.messages(), "") << c.file;
        EXPECT_FALSE(visio::Application::is_running()) << c.file;
    }
}

TEST(Visio_Import_Corpus, OnlyUnmappedShapesImportNothing) {
    end_visio();
    Visio_Import_Run run;
    fill(*run.project);
    const std::string before = run.describe();
    Visio_Import_Map map;
    set_default_import_pairs(map);
    UI3_Visio_Options options;
    options.import_file = fixtures("import") + "/only_unmapped.vsd";
    Qx3_Vs_Doc doc;
    std::string failure;
    ASSERT_EQ(read_visio_document(options, map, doc, failure), 0) << failure;
    ASSERT_EQ(doc.page_count, 1);
    // Both shapes were read, so the unchanged project below is due to the mapping and not to an
    // empty drawing.
    EXPECT_EQ(doc.diagrams[0].shape_count, 2);
    run.import(doc, 1);
    EXPECT_EQ(run.describe(), before);
    EXPECT_EQ(run.messages(), "");
}

// What the fuzz target does, over every fixture drawing and every choice of options.
TEST(Visio_Import_Corpus, EveryFixtureThroughTheFuzzEntry) {
    std::vector<std::string> files = files_in("invalid");
    for (const char* folder : {"valid", "import", "saved", "other_formats"}) {
        for (const std::string& file : files_in(folder)) {
            files.push_back(file);
        }
    }
    files.push_back(fixtures("small_line.vsd"));
    for (const std::string& file : files) {
        const std::string bytes = read_file_bytes(file);
        ASSERT_FALSE(bytes.empty()) << file;
        // Sixteen values cover the four bits read_input looks at. For example 13 is 8 + 4 + 1: 13
        // % 4 = 1 picks merge option 1, 13 / 4 % 2 = 1 turns appending on, and bit 8 adds the
        // extra connector pair.
        for (std::uint8_t choice = 0; choice < 16; ++choice) {
            end_visio();
            std::string input(1, static_cast<char>(choice));
            input += bytes;
            const auto outcome = visio_import_fuzz::read_input(
                reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            // A drawing may be refused, but then a reason must come with it. An outcome left at
            // its initial -1 with no text fails here too.
            EXPECT_TRUE(outcome.status == 0 || !outcome.failure.empty()) << file;
        }
    }
}

} // namespace
