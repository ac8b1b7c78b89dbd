/*
 * Runs the file helpers on real files, from sizes and copies to replacing one file by another.
 * Each test that touches the disk works in a Scratch_Dir of its own, so the tests share no files.
 * What they do share is the fault point, which makes a chosen step fail; a test that sets it puts
 * it back to 0 so that later file work is not hit.
 */
#include "model/Qx_File_Helpers.h"

#include "platform/common/Fault_Point.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(FileHelpers, SizesAndExistence) {
    Scratch_Dir dir;
    ASSERT_TRUE(write_file_bytes(dir.file("empty"), ""));
    ASSERT_TRUE(write_file_bytes(dir.file("ten"), "0123456789"));
    struct Case {
        std::string path;
        std::uint64_t size;
        int exists;
        int is_dir;
    };
    // Missing files, empty files and folders all have size 0, so the size alone does not show that
    // a file exists. A folder does not count as an existing file.
    for (const Case& c : {Case{dir.file("missing"), 0, 0, 0}, Case{dir.file("empty"), 0, 1, 0},
                          Case{dir.file("ten"), 10, 1, 0}, Case{dir.path(), 0, 0, 1}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(file_size(c.path), c.size);
        EXPECT_EQ(file_exists(c.path), c.exists);
        EXPECT_EQ(directory_exists(c.path), c.is_dir);
    }
}

TEST(FileHelpers, CopyCountsEveryFailure) {
    Scratch_Dir dir;
    ASSERT_TRUE(write_file_bytes(dir.file("empty"), ""));
    // The target comes first and the source second, the reverse of rename_file and
    // replace_file_with.
    EXPECT_EQ(copy_file(dir.file("copy0"), dir.file("empty")), 0);
    EXPECT_EQ(file_exists(dir.file("copy0")), 1);

    std::string big(100000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // Steps of 7 run through all 256 byte values, zero and line ends included, so a copy that
        // treats the data as text or stops at a zero byte would differ.
        big[i] = static_cast<char>(i * 7);
    }
    ASSERT_TRUE(write_file_bytes(dir.file("big"), big));
    EXPECT_EQ(copy_file(dir.file("copy1"), dir.file("big")), 0);
    EXPECT_EQ(read_file_bytes(dir.file("copy1")), big);

    EXPECT_GE(copy_file(dir.file("copy2"), dir.file("missing")), 1);
    // Holds whether the failed copy left no target or an empty one, since both give size 0.
    EXPECT_EQ(file_size(dir.file("copy2")), 0u);
    // A source that opens but cannot be read (a folder) is a failed copy, not an empty one.
    EXPECT_GE(copy_file(dir.file("copy3"), dir.path()), 1);
    EXPECT_GE(copy_file(dir.path() + "/no/such/folder/x", dir.file("big")), 1);
    // A write that fails half way is reported.
    fault_point::fail_at(3);
    EXPECT_GE(copy_file(dir.file("copy4"), dir.file("big")), 1);
    fault_point::fail_at(0);
}

TEST(FileHelpers, RenameNeverReplaces) {
    Scratch_Dir dir;
    ASSERT_TRUE(write_file_bytes(dir.file("a"), "A"));
    ASSERT_TRUE(write_file_bytes(dir.file("b"), "B"));
    EXPECT_NE(rename_file(dir.file("a"), dir.file("b")), 0);
    EXPECT_EQ(read_file_bytes(dir.file("b")), "B");
    // Works only if the refused rename above left its source in place.
    EXPECT_EQ(rename_file(dir.file("a"), dir.file("c")), 0);
    EXPECT_EQ(read_file_bytes(dir.file("c")), "A");
    EXPECT_EQ(remove_file(dir.file("c")), 0);
    // Removing a file that is already gone counts as success.
    EXPECT_EQ(remove_file(dir.file("c")), 0);
}

TEST(FileHelpers, UniqueNamesAreCreatedExclusively) {
    Scratch_Dir dir;
    for (int i = 0; i <= 9; ++i) {
        ASSERT_TRUE(write_file_bytes(dir.file("Qx_" + std::to_string(i) + ".TMP"), "x"));
    }
    // With 0 to 9 taken, the next name uses the letter a. The call also creates the file, which is
    // why the same call afterwards moves on to b. A folder that does not exist gives an empty
    // name.
    const std::string name = make_unique_file_name(dir.path() + "/", "Qx_", ".TMP");
    EXPECT_EQ(name, dir.file("Qx_a.TMP"));
    EXPECT_EQ(file_exists(name), 1);
    EXPECT_EQ(make_unique_file_name(dir.path() + "/", "Qx_", ".TMP"), dir.file("Qx_b.TMP"));
    EXPECT_EQ(make_unique_file_name(dir.path() + "/none/", "Qx_", ".TMP"), "");
}

TEST(FileHelpers, TempFilesLiveInTheTemporaryFolder) {
    Scratch_Dir dir;
    const char* old = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the text getenv returned; afterwards the old
    // pointer only tells whether the variable was set at all.
    const std::string saved = old != nullptr ? old : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    const std::string a = make_temp_file_name();
    const std::string b = make_temp_file_name();
    old != nullptr ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(dir.path() + "/Qx_", 0), 0u);
    EXPECT_EQ(file_exists(a), 1);
    EXPECT_EQ(file_size(a), 0u);
}

TEST(FileHelpers, PathParts) {
    struct Case {
        const char* path;
        const char* folder;
        const char* backup;
    };
    // Only the last dot of the file name starts an extension, so a.b.TLM becomes a.b.BAK. A dot in
    // a folder name or at the start of the file name does not count, and .BAK is then appended.
    for (const Case& c :
         {Case{"/m/PLANT.TLM", "/m/", "/m/PLANT.BAK"}, Case{"/m/plant", "/m/", "/m/plant.BAK"},
          Case{"/m.d/plant", "/m.d/", "/m.d/plant.BAK"}, Case{"/m/.plant", "/m/", "/m/.plant.BAK"},
          Case{"a.b.TLM", "", "a.b.BAK"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folder_of(c.path), c.folder);
        EXPECT_EQ(backup_path_for(c.path), c.backup);
    }
    EXPECT_TRUE(same_path("/m/Plant.TLM", "/m/plant.tlm"));
    EXPECT_FALSE(same_path("/m/plant.tlm", "/m/plant.tl"));
}

// Every failure point of a replacement leaves either the old file or the new one under the
// target's name, never nothing, and a failed replacement leaves no stray copy.
TEST(FileHelpers, ReplacementLosesNothingWhereverItFails) {
    for (bool backup : {false, true}) {
        // Moves the failure one step further each round, in a fresh folder, until a replacement
        // completes without reaching it.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << "backup " << backup << ", failure at " << n);
            Scratch_Dir dir;
            const std::string target = dir.file("P.TLM");
            const std::string copy = dir.file("new");
            ASSERT_TRUE(write_file_bytes(target, "old"));
            ASSERT_TRUE(write_file_bytes(copy, "new"));
            fault_point::fail_at(n);
            const Qx_Status code = replace_file_with(copy, target, backup);
            // Has to be read before the reset below, which would hide whether the failure was
            // reached.
            const bool fired = !fault_point::armed();
            fault_point::fail_at(0);
            if (!succeeded(code)) {
                EXPECT_EQ(code, Qx_Status::disk_full);
                EXPECT_EQ(read_file_bytes(target), "old");
                EXPECT_EQ(file_exists(copy), 0);
                continue;
            }
            EXPECT_EQ(read_file_bytes(target), "new");
            // A replacement can succeed although the failure fired; then only the target is
            // checked and the next step is tried. The backup and the file count are checked on the
            // undisturbed run, where just the target and the wanted backup may remain.
            if (!fired) {
                EXPECT_EQ(read_file_bytes(dir.file("P.BAK")), backup ? "old" : "");
                std::size_t entries = 0;
                for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
                    (void)e;
                    ++entries;
                }
                EXPECT_EQ(entries, backup ? 2u : 1u);
                break;
            }
        }
    }
}

} // namespace
