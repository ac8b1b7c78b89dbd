#include "platform/common/Staged_File.h"

#include "platform/common/Fault_Point.h"
#include "tests/support/Replaced_File_Checks.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string old_bytes = "old contents\r\n";
const std::string new_bytes = std::string(100000, 'n') + "\r\n";

// Writes new_bytes through a staged file; 0 or the error.
int stage_new_bytes(const std::string& target) {
    int error = 0;
    std::unique_ptr<Staged_File> file = Staged_File::create(target, &error);
    if (file == nullptr) {
        return error;
    }
    (void)file->write(new_bytes.substr(0, 40000));
    (void)file->write(new_bytes.substr(40000));
    return file->commit();
}

// Every failure point of a replacement, and a real full disk, leave the old file byte for byte
// and nothing beside it; the first run that passes them all writes the new file whole.
TEST(Staged_File, a_failure_anywhere_leaves_the_old_file_and_nothing_else) {
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        Scratch_Dir dir;
        const std::string target = dir.file("report.txt");
        ASSERT_TRUE(write_file_bytes(target, old_bytes));
        fault_point::fail_at(n);
        const int result = stage_new_bytes(target);
        const bool fired = !fault_point::armed();
        fault_point::fail_at(0);
        EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"report.txt"});
        if (fired) {
            EXPECT_EQ(result, EIO);
            EXPECT_EQ(read_file_bytes(target), old_bytes);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(read_file_bytes(target), new_bytes);
        EXPECT_GT(n, 4) << "creating, writing twice, forcing and renaming each fail once";
        break;
    }
    Scratch_Dir dir;
    const std::string target = dir.file("report.txt");
    ASSERT_TRUE(write_file_bytes(target, old_bytes));
    {
        const Full_Disk full(4096);
        EXPECT_EQ(stage_new_bytes(target), EFBIG);
    }
    EXPECT_EQ(read_file_bytes(target), old_bytes);
    EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"report.txt"});
}

TEST(Staged_File, a_file_never_committed_leaves_the_target_alone) {
    Scratch_Dir dir;
    const std::string target = dir.file("a.txt");
    ASSERT_TRUE(write_file_bytes(target, old_bytes));
    {
        std::unique_ptr<Staged_File> file = Staged_File::create(target);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->write(new_bytes));
        EXPECT_EQ(file->path().rfind(dir.path() + "/", 0), 0U) << "made beside the target";
    }
    {
        std::unique_ptr<Staged_File> file = Staged_File::create(dir.file("new.txt"));
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->write(new_bytes));
        file->discard();
        EXPECT_EQ(file->commit(), ECANCELED);
    }
    EXPECT_EQ(read_file_bytes(target), old_bytes);
    EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"a.txt"});
}

// A new file gets what a plain create gives under the umask; a replaced one keeps its mode.
TEST(Staged_File, modes_follow_the_umask_or_the_replaced_file) {
    struct Case {
        mode_t umask;
        int old_mode; // -1: no file there before
        int expected;
    };
    for (const Case& c : {Case{022, -1, 0644}, Case{002, -1, 0664}, Case{077, -1, 0600},
                          Case{022, 0600, 0600}, Case{077, 0664, 0664}}) {
        SCOPED_TRACE(testing::Message()
                     << std::oct << "umask " << c.umask << ", old " << c.old_mode);
        Scratch_Dir dir;
        const std::string target = dir.file("out.txt");
        if (c.old_mode >= 0) {
            ASSERT_TRUE(write_file_bytes(target, old_bytes));
            ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(c.old_mode)), 0);
        }
        const Scoped_Umask mask(c.umask);
        ASSERT_EQ(write_file_replacing(target, "x"), 0);
        EXPECT_EQ(file_mode_of(target), c.expected);
    }
}

TEST(Staged_File, targets_that_are_not_plain_files) {
    Scratch_Dir dir;
    // A link is replaced through: the file it names gets the text, the link stays a link.
    const std::string real = dir.file("real.txt");
    const std::string link = dir.file("link.txt");
    ASSERT_TRUE(write_file_bytes(real, old_bytes));
    ASSERT_EQ(::symlink("real.txt", link.c_str()), 0);
    EXPECT_EQ(write_file_replacing(link, "via link"), 0);
    EXPECT_EQ(read_file_bytes(real), "via link");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // A folder is refused; a file the user may not write is refused and left alone.
    EXPECT_EQ(write_file_replacing(dir.path(), "x"), EISDIR);
    const std::string locked = dir.file("locked.txt");
    ASSERT_TRUE(write_file_bytes(locked, old_bytes));
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    if (::access(locked.c_str(), W_OK) != 0) {
        EXPECT_EQ(write_file_replacing(locked, "x"), EACCES);
        EXPECT_EQ(read_file_bytes(locked), old_bytes);
    }
    // A device is written as it stands and never removed, whether the write succeeds or not.
    EXPECT_EQ(write_file_replacing("/dev/null", new_bytes), 0);
    EXPECT_EQ(write_file_replacing("/dev/full", new_bytes), ENOSPC);
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    EXPECT_EQ(folder_entries(dir.path()),
              (std::set<std::string>{"link.txt", "locked.txt", "real.txt"}));
}

// An output folder prepared with links: a page name standing as a link to a file outside, and
// a subfolder that is a link to a folder outside. Names the program makes there never reach
// outside: the link at a name is replaced by the new file, a subfolder leading out is refused;
// a copy refused so leaves no file anywhere. A name the user chose still writes through its link.
TEST(Staged_File, names_made_inside_a_folder_never_follow_links_out_of_it) {
    Scratch_Dir dir;
    const std::string site = dir.file("site");
    const std::string outside = dir.file("home");
    std::filesystem::create_directories(site + "/inner");
    std::filesystem::create_directories(outside);
    const std::string victim = outside + "/.profile";
    ASSERT_TRUE(write_file_bytes(victim, old_bytes));
    ASSERT_EQ(::symlink(victim.c_str(), (site + "/index.htm").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (site + "/attach").c_str()), 0);
    ASSERT_EQ(::symlink("inner", (site + "/images").c_str()), 0);
    EXPECT_EQ(write_file_replacing(site + "/index.htm", "page", site), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(site + "/index.htm"));
    EXPECT_EQ(read_file_bytes(site + "/index.htm"), "page");
    EXPECT_EQ(write_file_replacing(site + "/attach/.profile", "planted", site), EXDEV);
    EXPECT_EQ(copy_file_replacing(site + "/attach/.profile", site + "/index.htm", site), EXDEV);
    EXPECT_EQ(read_file_bytes(victim), old_bytes);
    EXPECT_EQ(folder_entries(outside), (std::set<std::string>{".profile"}));
    // A link that stays inside the folder leads to a folder of the site: written there.
    EXPECT_EQ(write_file_replacing(site + "/images/dgm1.txt", "map", site), 0);
    EXPECT_EQ(read_file_bytes(site + "/inner/dgm1.txt"), "map");
    const std::string chosen = dir.file("chosen.txt");
    ASSERT_EQ(::symlink(victim.c_str(), chosen.c_str()), 0);
    EXPECT_EQ(write_file_replacing(chosen, "chosen"), 0);
    EXPECT_EQ(read_file_bytes(victim), "chosen");
}

// The record stores' save: the old target becomes the backup only when the copy took its name.
TEST(Staged_File, a_complete_copy_takes_the_place_and_the_old_file_becomes_the_backup) {
    Scratch_Dir dir;
    const std::string target = dir.file("P.TLM");
    const std::string copy = dir.file("copy");
    ASSERT_TRUE(write_file_bytes(target, "old"));
    ASSERT_TRUE(write_file_bytes(dir.file("P.BAK"), "older"));
    ASSERT_TRUE(write_file_bytes(copy, "new"));
    EXPECT_EQ(replace_with_complete_copy(copy, target, dir.file("P.BAK"), true), 0);
    EXPECT_EQ(read_file_bytes(target), "new");
    EXPECT_EQ(read_file_bytes(dir.file("P.BAK")), "old");
    EXPECT_EQ(folder_entries(dir.path()), (std::set<std::string>{"P.BAK", "P.TLM"}));
}

} // namespace

// A copy into a user's folder: refused at any disk operation or on a full disk it leaves the
// old file byte for byte and nothing beside it; a source that cannot be read changes nothing.
TEST(Staged_File, a_copy_that_fails_keeps_the_old_file) {
    Scratch_Dir sources;
    const std::string source = sources.file("template.db");
    ASSERT_TRUE(write_file_bytes(source, new_bytes));
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 100) << "the copy never succeeds";
        Scratch_Dir dir;
        const std::string target = dir.file("user.db");
        ASSERT_TRUE(write_file_bytes(target, old_bytes));
        fault_point::fail_at(n);
        const int result = copy_file_replacing(target, source);
        const bool fired = !fault_point::armed();
        fault_point::fail_at(0);
        EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"user.db"});
        if (fired) {
            EXPECT_EQ(result, EIO);
            EXPECT_EQ(read_file_bytes(target), old_bytes);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(read_file_bytes(target), new_bytes);
        break;
    }
    struct Case {
        const char* name;
        bool old_file;
        std::string from;
        int expected;
    };
    for (const Case& c : {Case{"full disk over a file", true, source, EFBIG},
                          Case{"full disk, new file", false, source, EFBIG},
                          Case{"missing source", true, sources.file("none"), ENOENT},
                          Case{"a folder as source", true, sources.path(), EISDIR}}) {
        SCOPED_TRACE(c.name);
        Scratch_Dir dir;
        const std::string target = dir.file("user.db");
        if (c.old_file) {
            ASSERT_TRUE(write_file_bytes(target, old_bytes));
        }
        {
            const Full_Disk full(4096);
            EXPECT_EQ(copy_file_replacing(target, c.from), c.expected);
        }
        EXPECT_EQ(folder_entries(dir.path()),
                  c.old_file ? std::set<std::string>{"user.db"} : std::set<std::string>{});
        if (c.old_file) {
            EXPECT_EQ(read_file_bytes(target), old_bytes);
        }
    }
}
