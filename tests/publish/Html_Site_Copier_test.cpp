// Copies into the site: the attach folder, free names within a run, the error log.
#include "tests/publish/Html_Site_Fixture.h"

#include "tests/support/Replaced_File_Checks.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(Html_Site_Copier, attach_folder_that_cannot_be_made_is_logged) {
    Sections_Run run;
    ASSERT_TRUE(write_file_bytes(run.fixture.site + "/attach", "a file where the folder goes"));
    Scoped_Env utc("TZ", "UTC");
    tzset();
    EXPECT_EQ(run.html.copier.copy_into_site(run.fixture.attached_file, true), "");
    EXPECT_EQ(run.read("ErrorLog.txt"), "On Thu Jan  1 00:00:00 1970\r\n  Error making target "
                                        "directory: " +
                                            run.fixture.site + "/attach\r\n");
}

TEST(Html_Site_Copier, one_base_name_from_two_folders_gets_a_free_name) {
    Sections_Run run;
    Html_Site_Project& f = run.fixture;
    fs::create_directories(f.scratch.file("a"));
    fs::create_directories(f.scratch.file("b"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("a/report.doc"), "first"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("b/report.doc"), "second"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("b/report_2.doc"), "third"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("b/README"), "fourth"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("a/README"), "fifth"));
    struct Row {
        const char* source;
        const char* name;
    };
    const Row rows[] = {
        {"a/report.doc", "report.doc"}, {"b/report.doc", "report_2.doc"},
        {"a/report.doc", "report.doc"}, {"b/report_2.doc", "report_2_2.doc"},
        {"b/README", "README"},         {"a/README", "README_2"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(run.html.copier.copy_into_site(f.scratch.file(row.source), true), row.name)
            << row.source;
    }
    EXPECT_EQ(run.read("attach/report.doc"), "first");
    EXPECT_EQ(run.read("attach/report_2.doc"), "second");
    EXPECT_EQ(run.read("attach/report_2_2.doc"), "third");
    EXPECT_EQ(run.read("attach/README_2"), "fifth");
    EXPECT_FALSE(run.exists("ErrorLog.txt"));
}

TEST(Html_Site_Copier, a_file_already_in_the_attach_folder_is_left_whole) {
    Sections_Run run;
    fs::create_directories(run.fixture.site + "/attach");
    const std::string inside = run.fixture.site + "/attach/kept.doc";
    ASSERT_TRUE(write_file_bytes(inside, "keep me"));
    EXPECT_EQ(run.html.copier.copy_into_site(inside, true), "kept.doc");
    EXPECT_EQ(read_file_bytes(inside), "keep me");
    EXPECT_FALSE(run.exists("ErrorLog.txt"));
}

} // namespace
