/*
 * Checks that Report_File turns line ends into CR LF, reports write failures at close, picks
 * unused names and returns null when a file cannot be created.
 */
#include "reports/Report_File.h"

#include "tests/reports/Report_Test_Support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Report_File, LinesEndInCrLfAndLargeTextsArriveWhole) {
    const Scratch_Dir dir;
    std::string big(200000, 'x');
    // A line end deep inside the long text checks that conversion also happens within a large
    // write.
    big[1000] = '\n';
    auto file = Report_File::create(dir.file("a.txt"));
    ASSERT_NE(file, nullptr);
    file->stream() << "one\ntwo\n" << big;
    EXPECT_TRUE(file->close());
    EXPECT_TRUE(file->close()) << "a second close answers the first";
    EXPECT_EQ(read_file_bytes(dir.file("a.txt")), "one\r\ntwo\r\n" + as_text_file(big));
}

TEST(Report_File, AFullDiskShowsAtClose) {
    if (::access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    auto file = Report_File::create("/dev/full");
    ASSERT_NE(file, nullptr);
    file->stream() << "a short text\n";
    EXPECT_FALSE(file->close());
}

TEST(Report_File, UniqueNamesPassOverFilesFoldersAndLinks) {
    const Scratch_Dir dir;
    // Three kinds of obstacle take the numbers 0 to 2: a file, a folder and a link whose target
    // does not exist. The first free name is therefore child3.htm.
    ASSERT_TRUE(write_file_bytes(dir.file("child0.htm"), "keep"));
    ASSERT_EQ(::mkdir(dir.file("child1.htm").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file("child2.htm").c_str()), 0);
    std::string name;
    auto file = Report_File::create_unique(dir.path() + "/", "child", ".htm", name);
    ASSERT_NE(file, nullptr);
    // The name comes back without the folder.
    EXPECT_EQ(name, "child3.htm");
    EXPECT_TRUE(file->close());
    EXPECT_EQ(read_file_bytes(dir.file("child0.htm")), "keep");
    struct stat info {};
    // Creating a file through the link would have made its target, so lstat has to fail here.
    EXPECT_NE(::lstat(dir.file("elsewhere").c_str(), &info), 0) << "the link was not followed";
}

TEST(Report_File, NoFolderNoFile) {
    std::string name;
    EXPECT_EQ(Report_File::create_unique("/no/such/folder/", "child", ".htm", name), nullptr);
    EXPECT_EQ(Report_File::create("/no/such/folder/x.rtf"), nullptr);
}

} // namespace
