/*
 * Checks how map files, which pair stencil masters with diagram kinds, are written, read, refused
 * and found. Tests write small files into a scratch folder, read them into options and a map, and
 * compare the results field by field. Recording_Toolkit answers the readers' questions and keeps
 * them, so a refusal is checked by its text and an accepted file by the absence of questions.
 * Program_Folder redirects the program-wide folder that default stencils and maps are looked up
 * in, for as long as it lives.
 */
#include "visio/Visio_Import_Map.h"

#include "model/Qx_Op_Toolkit.h"
#include "options/UI3_Visio_Options.h"
#include "tests/support/Scratch_Dir.h"
#include "visio/Qx3_Visio_Automation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class Recording_Toolkit : public Qx_Op_Toolkit {
public:
    Qx_User_Choice ask(const Qx_Op_Question& question) override {
        asked.push_back(std::move(question));
        return Qx_User_Choice::ok;
    }
    // Kept in the order asked; empty means the reader had nothing to report.
    std::vector<Qx_Op_Question> asked;
};

// Puts the test's own folder in the program folder's place.
class Program_Folder {
public:
    // The slash is added here because file names are joined directly to the folder, as the default
    // paths checked in DefaultsAndSlots show.
    explicit Program_Folder(const std::string& folder) { set_visio_program_folder(folder + "/"); }
    // Sets the empty folder rather than the one in force before, so two of these must not be
    // nested. Copying is ruled out for a like reason: the first copy destroyed would end the
    // redirection for the other.
    ~Program_Folder() { set_visio_program_folder({}); }
    Program_Folder(const Program_Folder&) = delete;
    Program_Folder& operator=(const Program_Folder&) = delete;
};

// Serves both as the writer's input and as the expected result of reading back. Import lines have
// the master on the left and the kind on the right.
const std::vector<std::string> kPairs = {
    "Connector     <--->     Process Flow Link",
    "My Process     <--->     UOB Use",
    "Xor gate     <--->     Junction Xor",
};

TEST(Visio_Import_Map, WrittenFilesReadBackInBothDialects) {
    Scratch_Dir dir;
    const std::string import_path = dir.file("import map.txt");
    const std::string stencil = dir.path() + "/stencils/My Stencil.vss";
    ASSERT_TRUE(write_import_map_file(import_path, stencil, kPairs));
    // Compares the raw bytes, so the CRLF line ends, the two header lines and the order of the
    // pairs are all fixed by this.
    EXPECT_EQ(read_file_bytes(import_path),
              "Option: Visio_Import\r\nStencil: " + stencil +
                  "\r\nConnector     <--->     Process Flow Link\r\n"
                  "My Process     <--->     UOB Use\r\nXor gate     <--->     Junction Xor\r\n");

    UI3_Visio_Options options;
    Visio_Import_Map map;
    Recording_Toolkit toolkit;
    ASSERT_TRUE(read_import_map_file(import_path, options, map, toolkit));
    EXPECT_EQ(options.stencil_file, stencil);
    EXPECT_EQ(map.pair_lines, kPairs);
    EXPECT_EQ(map.pair_count, 3);

    const std::string export_path = dir.file("export map.txt");
    // Export lines run the other way, kind first and master second. One kind comes twice, one line
    // names no kind and one has no separator; the last two must be passed over without a question.
    const std::vector<std::string> export_pairs = {
        "Junction Xor     <--->     Xor gate",
        "UOB Use     <--->     My Process",
        "Junction Xor     <--->     Later gate",
        "Not a kind     <--->     Ignored",
        "no separator here",
    };
    ASSERT_TRUE(write_export_map_file(export_path, stencil, export_pairs));
    UI3_Visio_Options exported;
    ASSERT_TRUE(read_export_map_file(export_path, exported, toolkit));
    EXPECT_EQ(exported.stencil_file, stencil);
    EXPECT_EQ(exported.master_names[0], "My Process");
    EXPECT_EQ(exported.master_names[5], "Later gate") << "a later line for a kind wins";
    // Only slots 0 and 5 were named by valid lines. New options carry default masters, so empty
    // slots here also show that the reader clears those before filling in its own.
    for (int slot : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}) {
        EXPECT_EQ(exported.master_names[static_cast<std::size_t>(slot)], "") << slot;
    }
    EXPECT_TRUE(toolkit.asked.empty());
}

// One map file as bytes and what its reader must make of it. The stencil is compared only for
// accepted files, and pairs only when the import reader accepted one.
struct Refusal_Case {
    const char* name;
    std::string bytes;
    bool export_reader;
    bool stencil_present;
    const char* message; // empty: accepted
    const char* stencil; // the stencil read, when accepted ("@" is the program folder)
    int pairs;
};

TEST(Visio_Import_Map, ReadingRules) {
    const std::string long_line(256, 'x');
    // The part before the padding is 1 + 15 + 7 = 23 characters long, so 233 more make 256, one
    // over the longest line accepted. The line is a proper pair otherwise, so only its length can
    // stop the reader.
    const std::string long_pair =
        "A" + std::string(map_separator) + "UOB Use" + std::string(256 - 23, 'y');
    ASSERT_EQ(long_pair.size(), 256U);
    // The stencil path begins two characters after the word, past the colon and an expected blank:
    // "Stencil:/a/b.vss" therefore gives "a/b.vss". An overlong line ends the reading without
    // refusing the file, so P before it counts and Q after it does not, which makes one pair.
    const std::vector<Refusal_Case> cases = {
        {"import map to export reader", "Option: Visio_Import\r\nStencil: s\r\n", true, false,
         "Invalid Map File.", "", 0},
        {"export map to import reader", "Option: Visio_Export\r\nStencil: s\r\n", false, false,
         "Invalid Map File.", "", 0},
        {"empty file", "", false, false, "Invalid Map File.", "", 0},
        {"default stencil present",
         "Option: Visio_Import\r\nStencil: Default(Kalvex.vss)\r\nP"
         "     <--->     UOB Use\r\n",
         false, true, "", "@Kalvex.vss", 1},
        {"default stencil absent", "Option: Visio_Import\r\nStencil: Default(Kalvex.vss)\r\n",
         false, false, "Kalvex.vss doesn't exist.", "", 0},
        {"default stencil absent, export", "Option: Visio_Export\nStencil: Default(Kalvex.vss)\n",
         true, false, "Kalvex.vss doesn't exist.", "", 0},
        {"no stencil line", "Option: Visio_Import\r\nP     <--->     UOB Use\r\n", false, false,
         "Stencil file not specified in map file.", "", 0},
        {"no second line", "Option: Visio_Import\r\n", false, false,
         "Stencil file not specified in map file.", "", 0},
        {"path without blank loses a character", "Option: Visio_Import\r\nStencil:/a/b.vss\r\n",
         false, false, "", "a/b.vss", 0},
        {"empty stencil path", "Option: Visio_Import\r\nStencil: \r\n", false, false, "", "", 0},
        {"LF only", "Option: Visio_Import\nStencil: /s.vss\nP     <--->     UOB Use\n", false,
         false, "", "/s.vss", 1},
        {"no final line break",
         "Option: Visio_Import\r\nStencil: /s.vss\r\nP     <--->     UOB Use", false, false, "",
         "/s.vss", 1},
        {"a line over 255 stops the pairs",
         "Option: Visio_Import\r\nStencil: /s.vss\r\nP     <--->     UOB Use\r\n" + long_line +
             "\r\nQ     <--->     State Use\r\n",
         false, false, "", "/s.vss", 1},
        {"a pair line over 255 stops too",
         "Option: Visio_Import\r\nStencil: /s.vss\r\n" + long_pair + "\r\nQ     <--->     X\r\n",
         false, false, "", "/s.vss", 0},
        {"option text anywhere in the line", "# Option: Visio_Import #\r\nx Stencil: /s\r\n", false,
         false, "", "/s", 0},
    };
    for (const Refusal_Case& c : cases) {
        Scratch_Dir dir;
        // Makes default stencils resolve inside this case's folder. Being declared after dir, it
        // is undone before dir goes away.
        Program_Folder folder(dir.path());
        if (c.stencil_present) {
            // Only the file's presence matters to these cases; its content is no real stencil.
            ASSERT_TRUE(write_file_bytes(dir.file("Kalvex.vss"), "stencil"));
        }
        const std::string path = dir.file("map.txt");
        ASSERT_TRUE(write_file_bytes(path, c.bytes));
        UI3_Visio_Options options;
        // Marker values, and an old pair below, show after a refusal which fields the reader left
        // alone and which it had already cleared.
        options.stencil_file = "before";
        options.master_names[0] = "kept?";
        Visio_Import_Map map;
        map.pair_lines = {"old"};
        map.pair_count = 1;
        Recording_Toolkit toolkit;
        const bool read = c.export_reader ? read_export_map_file(path, options, toolkit)
                                          : read_import_map_file(path, options, map, toolkit);
        const std::string message = c.message;
        EXPECT_EQ(read, message.empty()) << c.name;
        if (message.empty()) {
            EXPECT_TRUE(toolkit.asked.empty()) << c.name;
            std::string stencil = c.stencil;
            if (stencil.starts_with("@")) {
                // "@Kalvex.vss" becomes the scratch folder's path followed by "/Kalvex.vss", which
                // is known only at run time.
                stencil = dir.path() + "/" + stencil.substr(1);
            }
            EXPECT_EQ(options.stencil_file, stencil) << c.name;
            if (!c.export_reader) {
                EXPECT_EQ(map.pair_count, c.pairs) << c.name;
                EXPECT_EQ(map.pair_lines.size(), static_cast<std::size_t>(c.pairs)) << c.name;
            }
            continue;
        }
        // Stops at once if the count is wrong, because the next lines use the first question.
        ASSERT_EQ(toolkit.asked.size(), 1U) << c.name;
        EXPECT_EQ(toolkit.asked[0].text, message + "\n" + path) << c.name;
        EXPECT_EQ(toolkit.asked[0].caption, "Error") << c.name;
        EXPECT_EQ(options.stencil_file, "before") << c.name << ": nothing changed";
        // A refusal keeps the stencil but not the old pairs or masters: each reader empties its
        // own result before it judges the file. Callers that need the old values must keep a copy.
        if (c.export_reader) {
            EXPECT_EQ(options.master_names[0], "") << c.name << ": masters are cleared first";
        } else {
            EXPECT_EQ(map.pair_count, 0) << c.name;
            EXPECT_TRUE(map.pair_lines.empty()) << c.name;
        }
    }
}

TEST(Visio_Import_Map, MissingFileIsRefusedAndNamed) {
    Scratch_Dir dir;
    UI3_Visio_Options options;
    Visio_Import_Map map;
    Recording_Toolkit toolkit;
    const std::string path = dir.file("absent.txt");
    EXPECT_FALSE(read_import_map_file(path, options, map, toolkit));
    ASSERT_EQ(toolkit.asked.size(), 1U);
    // A missing file gets the same message as a file of the wrong kind; the path on the second
    // line tells the user which one was meant.
    EXPECT_EQ(toolkit.asked[0].text, "Invalid Map File.\n" + path);
    // The quick reader takes no toolkit, so a missing file shows only as zero pairs.
    read_import_pair_lines(path, map);
    EXPECT_EQ(map.pair_count, 0);
}

TEST(Visio_Import_Map, QuickReaderKeepsEveryArrowLineFromTheFirst) {
    Scratch_Dir dir;
    const std::string path = dir.file("map.txt");
    ASSERT_TRUE(write_file_bytes(path, "A <---> first\r\nStencil: <---> too\r\nplain\r\n"
                                       "B     <--->     UOB Use\r\n"));
    Visio_Import_Map map;
    // No header is expected here: the first line and even a stencil line count as pairs when they
    // hold the arrow. Only "plain" is left out, so four lines give three pairs.
    read_import_pair_lines(path, map);
    const std::vector<std::string> expected = {"A <---> first", "Stencil: <---> too",
                                               "B     <--->     UOB Use"};
    EXPECT_EQ(map.pair_lines, expected);
    EXPECT_EQ(map.pair_count, 3);
}

TEST(Visio_Import_Map, DefaultsAndSlots) {
    Visio_Import_Map map;
    set_default_import_pairs(map);
    ASSERT_EQ(map.pair_count, 12);
    EXPECT_EQ(map.pair_lines.front(), "Process     <--->     UOB Use");
    EXPECT_EQ(map.pair_lines[1], "JunctionSyncAnd     <--->     Junction Sync And");
    EXPECT_EQ(map.pair_lines.back(), "Connector     <--->     OSTN Transition Arc");

    UI3_Visio_Options options;
    // The kind is recognised by how the text begins, so the extra words do no harm, and the master
    // name is cut from 60 to 50 characters.
    assign_master_to_kind(options, "Junction Async Or and more", std::string(60, 'm'));
    EXPECT_EQ(options.master_names[4], std::string(50, 'm'));
    // Kinds are matched with their case, so this call changes nothing and slot 5 keeps its default
    // master.
    assign_master_to_kind(options, "junction xor", "lower case names no kind");
    EXPECT_EQ(options.master_names[5], "JunctionXor");
    clear_master_names(options);
    for (const std::string& name : options.master_names) {
        EXPECT_EQ(name, "");
    }

    Scratch_Dir dir;
    Program_Folder folder(dir.path());
    EXPECT_EQ(default_map_file_path(Map_Direction::import_map), dir.path() + "/vornmap_import.txt");
    EXPECT_EQ(default_map_file_path(Map_Direction::export_map), dir.path() + "/vornmap_export.txt");
}

TEST(Visio_Import_Map, UnwritableTargetAnswersFalse) {
    Scratch_Dir dir;
    // The folders in the path do not exist, and the writer reports failure instead of creating
    // them.
    EXPECT_FALSE(write_import_map_file(dir.file("no/such/folder/map.txt"), "s", kPairs));
}

// The map files that ship beside the program, read from where the stencil ships with them:
// the default stencil and every kind paired with its default master, in both dialects.
TEST(Visio_Import_Map, ShippedDefaultMapsPairEveryKindWithItsDefaultMaster) {
    // The shipped maps are looked for in the stencil's folder, so the program folder is pointed
    // there before the default paths are asked for.
    const std::string shipped = std::filesystem::path(KX_STENCIL_FILE).parent_path().string();
    Program_Folder folder(shipped);
    Recording_Toolkit toolkit;
    UI3_Visio_Options options;
    ASSERT_TRUE(
        read_export_map_file(default_map_file_path(Map_Direction::export_map), options, toolkit));
    EXPECT_EQ(options.stencil_file, kalvex_stencil_path());
    for (std::size_t slot = 0; slot < options.master_names.size(); ++slot) {
        EXPECT_EQ(options.master_names[slot], UI3_Visio_Options::default_masters[slot]) << slot;
    }
    // Emptied so that the check after the import read cannot pass on the path left by the export
    // read.
    options.stencil_file.clear();
    Visio_Import_Map map;
    ASSERT_TRUE(read_import_map_file(default_map_file_path(Map_Direction::import_map), options, map,
                                     toolkit));
    EXPECT_EQ(options.stencil_file, kalvex_stencil_path());
    Visio_Import_Map defaults;
    set_default_import_pairs(defaults);
    // Sorted on both sides because the order of the lines may differ; a missing, extra or doubled
    // pair still makes the lists unequal.
    std::sort(defaults.pair_lines.begin(), defaults.pair_lines.end());
    std::sort(map.pair_lines.begin(), map.pair_lines.end());
    EXPECT_EQ(map.pair_lines, defaults.pair_lines);
    EXPECT_TRUE(toolkit.asked.empty());
}

// Options that record no stencil or export map start from the files that ship beside the
// program; recorded paths stay, and files that are not there are not named.
TEST(Visio_Import_Map, NewOptionsStartFromTheShippedFiles) {
    const std::string shipped = std::filesystem::path(KX_STENCIL_FILE).parent_path().string();
    const std::string stencil = shipped + "/Kalvex.vss";
    const std::string map = shipped + "/vornmap_export.txt";
    // The recorded fields are what the options hold beforehand; stencil and map are what they must
    // hold afterwards.
    struct Case {
        const char* what;
        std::string folder;
        std::string recorded_stencil;
        std::string recorded_map;
        std::string stencil;
        std::string map;
    };
    // A folder without any files, for the case in which neither path may be filled in.
    Scratch_Dir empty;
    const Case cases[] = {
        {"a newcomer's", shipped, "", "", stencil, map},
        {"recorded, even missing", shipped, "/gone/mine.vss", "/gone/map.txt", "/gone/mine.vss",
         "/gone/map.txt"},
        {"nothing shipped", empty.path(), "", "", "", ""},
    };
    for (const Case& c : cases) {
        Program_Folder folder(c.folder);
        UI3_Visio_Options options;
        options.stencil_file = c.recorded_stencil;
        options.export_map_file = c.recorded_map;
        start_from_shipped_files(options);
        EXPECT_EQ(options.stencil_file, c.stencil) << c.what;
        EXPECT_EQ(options.export_map_file, c.map) << c.what;
    }
}

} // namespace
