// Copies into the site: the attach folder, free names within a run, the error log.
#include "tests/publish/Html_Site_Fixture.h"

#include "tests/support/Replaced_File_Checks.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(Html_Site_Copier, attach_folder_that_cannot_be_made_is_logged) {
    Sections_Run run;
    // A plain file holding the folder's name makes the creation of the folder fail.
    ASSERT_TRUE(write_file_bytes(run.fixture.site + "/attach", "a file where the folder goes"));
    // The fixture's clock stands at 0, so with the zone set to UTC the log's date is the start of
    // 1970 on every machine. The tzset call makes the C library read the new zone.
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
    // The order of the rows matters, because each name depends on the copies before it. The second
    // report.doc finds its name taken and becomes report_2.doc; the first source, asked for again,
    // gets its old name back. The file really called report_2.doc then finds that name used and
    // becomes report_2_2.doc. A name without an extension takes the number at its end, as in
    // README_2.
    const Row rows[] = {
        {"a/report.doc", "report.doc"}, {"b/report.doc", "report_2.doc"},
        {"a/report.doc", "report.doc"}, {"b/report_2.doc", "report_2_2.doc"},
        {"b/README", "README"},         {"a/README", "README_2"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(run.html.copier.copy_into_site(f.scratch.file(row.source), true), row.name)
            << row.source;
    }
    // The names alone would not show a copy that overwrote another, so the contents are compared
    // as well.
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
    // Source and target are the same file here. Opening the target for writing would empty the
    // source, so the copier must give back the name and leave the bytes alone.
    EXPECT_EQ(run.html.copier.copy_into_site(inside, true), "kept.doc");
    EXPECT_EQ(read_file_bytes(inside), "keep me");
    EXPECT_FALSE(run.exists("ErrorLog.txt"));
}

// A model may name any file its maker likes. Each copy keeps no permission its source lacks (a
// 0600 key stays private in a published site), and each attachment read from outside the
// project's folder ("../.." paths included) is named once in the site's log.
TEST(Html_Site_Copier, copies_are_never_more_readable_and_outside_files_are_named) {
    Sections_Run run;
    Html_Site_Project& f = run.fixture;
    const std::string project = f.scratch.file("models/plant");
    fs::create_directories(project);
    run.html.site.project_folder = project + "/";
    // The mask applies to the whole process and affects the modes of new files, so it is fixed for
    // the run and put back after the loop.
    const mode_t umask_before = ::umask(022);
    Scoped_Env utc("TZ", "UTC");
    tzset();
    struct Row {
        const char* source;
        mode_t source_mode;
        const char* name;
        mode_t copy_mode;
    };
    // In these rows the copy's owner can read and write, even where the source was 0444. Group and
    // others get read permission only if the source grants it, so 0600 stays 0600, and execute
    // bits are dropped, so 0775 becomes 0644.
    const Row rows[] = {
        {"models/plant/own.doc", 0644, "own.doc", 0644},
        {"models/plant/private.doc", 0600, "private.doc", 0600},
        {"models/plant/template.doc", 0444, "template.doc", 0644},
        {"models/plant/../../id_rsa", 0600, "id_rsa", 0600},
        {"models/plant/../../id_rsa", 0600, "id_rsa", 0600},
        {"shared.txt", 0775, "shared.txt", 0644},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const std::string source = f.scratch.file(row.source);
        // The id_rsa row comes twice to show that a second copy adds no second log entry, and its
        // file is made only the first time.
        if (!fs::exists(source)) {
            ASSERT_TRUE(write_file_bytes(source, row.name));
        }
        // Unlike file creation, chmod is not subject to the mask, so the source has exactly the
        // mode in the row.
        ASSERT_EQ(::chmod(source.c_str(), row.source_mode), 0);
        ASSERT_EQ(run.html.copier.copy_into_site(source, true), row.name);
        struct stat copy {};
        ASSERT_EQ(::stat((f.site + "/attach/" + row.name).c_str(), &copy), 0);
        EXPECT_EQ(copy.st_mode & 0777, row.copy_mode);
    }
    ::umask(umask_before);
    const std::string on = "On Thu Jan  1 00:00:00 1970\r\n  Attachment copied from outside the "
                           "project's folder: '";
    // The id_rsa path begins with the project's folder as text and yet leads out of it through
    // "../..", so comparing prefixes would miss it. The log shows the path as it was given, and
    // the three files inside the folder are not named.
    EXPECT_EQ(run.read("ErrorLog.txt"), on + f.scratch.file("models/plant/../../id_rsa") + "'\r\n" +
                                            on + f.scratch.file("shared.txt") + "'\r\n");
}

// A site folder prepared with links: "attach" leads to a folder outside and a style sheet's
// name to a file outside. The copies stay inside the site: the attachment is refused and
// logged, the style sheet's link is replaced by the copy, and nothing outside changes.
TEST(Html_Site_Copier, links_planted_in_the_site_lead_no_copy_out_of_it) {
    Sections_Run run;
    Html_Site_Project& f = run.fixture;
    const std::string outside = f.scratch.file("home");
    fs::create_directories(outside);
    const std::string victim = outside + "/style.css";
    ASSERT_TRUE(write_file_bytes(victim, "mine"));
    ASSERT_TRUE(write_file_bytes(f.attached_file, "attached"));
    const std::string sheet = f.scratch.file("site.css");
    ASSERT_TRUE(write_file_bytes(sheet, "body {}"));
    ASSERT_EQ(::symlink(outside.c_str(), (f.site + "/attach").c_str()), 0);
    ASSERT_EQ(::symlink(victim.c_str(), (f.site + "/site.css").c_str()), 0);
    Scoped_Env utc("TZ", "UTC");
    tzset();
    EXPECT_EQ(run.html.copier.copy_into_site(f.attached_file, true), "");
    // With false the copy goes straight into the site folder, with true into its attach folder.
    EXPECT_EQ(run.html.copier.copy_into_site(sheet, false), "site.css");
    EXPECT_EQ(read_file_bytes(victim), "mine");
    // The refused attachment must not have left even a partial file behind the link.
    EXPECT_EQ(folder_entries(outside), (std::set<std::string>{"style.css"}));
    // A link still standing here would mean that the copy had been written through it, so it has
    // to be a regular file by now.
    EXPECT_FALSE(fs::is_symlink(f.site + "/site.css"));
    EXPECT_EQ(run.read("site.css"), "body {}");
    EXPECT_EQ(run.read("ErrorLog.txt"), "On Thu Jan  1 00:00:00 1970\r\n  Error copying "
                                        "attachment: '" +
                                            f.attached_file + "' to target '" + f.site +
                                            "/attach/my file.doc'\r\n");
}

} // namespace
