/*
 * Runs the thin file calls against real files, folders and links in a scratch folder and checks
 * both their answers and the errno they leave. The first test compares looks that follow links
 * with looks at the name itself, then looks by path with looks through an open descriptor. The
 * second takes two names through creation, renaming and removal, each step relying on the state
 * the one before left. The third writes a file, copies it by ranges and reads the copy back. Since
 * errno is part of the result, it is read directly after the call under test.
 */
#include "platform/common/Posix_Files.h"

#include "platform/common/Unique_Fd.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

using posix_files::Facts;
using posix_files::Kind;

// What each look answers for each kind of name, and the errno a missing file leaves, which the
// file helpers above map to their statuses.
TEST(Posix_Files, LooksTellEachKindOfNameAndLeaveTheSystemsError) {
    const Scratch_Dir dir;
    const std::string file = dir.file("a file \xC3\xA9.txt");
    ASSERT_TRUE(write_file_bytes(file, "12345"));
    // Set explicitly because the umask may have narrowed the mode at creation; the permissions
    // check below expects exactly 0640.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string folder = dir.file("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string link = dir.file("link");
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    const std::string dangling = dir.file("dangling");
    // A link may name a target that does not exist. Nothing creates "gone", so following this link
    // fails while its own name is taken.
    ASSERT_EQ(::symlink(dir.file("gone").c_str(), dangling.c_str()), 0);
    const std::string missing = dir.file("missing");

    struct Row {
        const char* name;
        std::string path;
        bool found;    // look: links followed
        Kind kind;     // what look finds
        Kind own_kind; // what look_at_name finds
        bool taken;
    };
    const Row rows[] = {
        {"a regular file", file, true, Kind::regular, Kind::regular, true},
        {"a folder", folder, true, Kind::folder, Kind::folder, true},
        {"a link to a file", link, true, Kind::regular, Kind::link, true},
        {"a dangling link", dangling, false, Kind::other, Kind::link, true},
        {"nothing", missing, false, Kind::other, Kind::other, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Facts facts;
        errno = 0;
        EXPECT_EQ(posix_files::look(row.path.c_str(), facts), row.found);
        if (row.found) {
            EXPECT_EQ(facts.kind, row.kind);
        } else {
            EXPECT_EQ(errno, ENOENT);
        }
        EXPECT_EQ(posix_files::names_anything(row.path.c_str()), row.found);
        Facts own;
        EXPECT_EQ(posix_files::look_at_name(row.path.c_str(), own), row.taken);
        if (row.taken) {
            EXPECT_EQ(own.kind, row.own_kind);
        }
        // A successful call need not reset errno. For the dangling link the looks above leave
        // ENOENT, yet name_taken answers true and the check below expects 0, so the old value must
        // go first.
        errno = 0;
        EXPECT_EQ(posix_files::name_taken(row.path.c_str()), row.taken);
        EXPECT_EQ(errno, row.taken ? 0 : ENOENT);
    }

    Facts through_link;
    Facts named;
    ASSERT_TRUE(posix_files::look(link.c_str(), through_link));
    ASSERT_TRUE(posix_files::look(file.c_str(), named));
    EXPECT_TRUE(posix_files::same_file(through_link, named));
    EXPECT_EQ(named.size, 5U);
    EXPECT_EQ(named.permissions, 0640U);
    EXPECT_GT(named.modified_ns, 0);
    // Looking through the descriptor must identify the same file as looking by path, which ties an
    // open file to its name.
    const Unique_Fd open(posix_files::open_to_read(file.c_str()));
    Facts opened;
    ASSERT_TRUE(posix_files::look_at_open(open.get(), opened));
    EXPECT_TRUE(posix_files::same_file(opened, named));
    Facts the_folder;
    ASSERT_TRUE(posix_files::look(folder.c_str(), the_folder));
    EXPECT_FALSE(posix_files::same_file(the_folder, named));
    // Both sides are resolved, so the check holds even if the scratch folder's own path runs
    // through a link.
    EXPECT_EQ(posix_files::real_path(link.c_str()), posix_files::real_path(file.c_str()));
    EXPECT_EQ(posix_files::real_path(dangling.c_str()), "");
    EXPECT_EQ(posix_files::open_to_hold(link.c_str()), -1) << "a hold follows no link";
    // ELOOP is what open reports when told not to follow links and the last name is one.
    EXPECT_EQ(errno, ELOOP);
}

// Names are made only where none stands, renamed without replacing unless asked, and removed;
// each refusal leaves both names as they were and the system's reason in errno.
TEST(Posix_Files, NamesAreMadeRenamedAndRemovedAsAsked) {
    const Scratch_Dir dir;
    const std::string first = dir.file("first");
    const std::string second = dir.file("second");
    ASSERT_TRUE(posix_files::create_exclusive(first.c_str()));
    EXPECT_FALSE(posix_files::create_exclusive(first.c_str()));
    EXPECT_EQ(errno, EEXIST);
    // The first file is empty and this one is not, so the contents show which file stands under a
    // name after each rename.
    ASSERT_TRUE(write_file_bytes(second, "kept"));

    EXPECT_FALSE(posix_files::rename_new(first.c_str(), second.c_str()));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read_file_bytes(second), "kept");
    EXPECT_TRUE(posix_files::name_taken(first.c_str()));

    EXPECT_TRUE(posix_files::rename_onto(first.c_str(), second.c_str()));
    EXPECT_FALSE(posix_files::name_taken(first.c_str()));
    // Empty contents mean the first file now has this name and "kept" is gone.
    EXPECT_EQ(read_file_bytes(second), "");
    // Succeeds without replacing because the rename before it freed the first name.
    EXPECT_TRUE(posix_files::rename_new(second.c_str(), first.c_str()));

    EXPECT_TRUE(posix_files::remove_name(first.c_str()));
    EXPECT_FALSE(posix_files::remove_name(first.c_str()));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(posix_files::sync_path(first.c_str()));
    EXPECT_EQ(errno, ENOENT);
}

// Bytes written whole, forced to the disk, copied inside the kernel and read back; a file made
// for replacing is emptied first.
TEST(Posix_Files, BytesGoThroughWholeAndCopy) {
    const Scratch_Dir dir;
    const std::string source = dir.file("source");
    const std::string copy = dir.file("copy");
    ASSERT_TRUE(write_file_bytes(copy, "older and longer contents"));
    const std::string bytes(100000, 'x');
    {
        // The block closes the descriptor before the file is synced and reopened by its path.
        const Unique_Fd out(posix_files::open_to_replace(source.c_str()));
        ASSERT_GE(out.get(), 0);
        ASSERT_TRUE(posix_files::write_all(out.get(), bytes.data(), bytes.size()));
    }
    EXPECT_TRUE(posix_files::sync_path(source.c_str()));
    {
        const Unique_Fd in(posix_files::open_to_read(source.c_str()));
        const Unique_Fd out(posix_files::open_to_replace(copy.c_str()));
        ASSERT_GE(in.get(), 0);
        ASSERT_GE(out.get(), 0);
        long moved = 0;
        long total = 0;
        // One call may move fewer bytes than asked, so the copy repeats until 0 marks the end of
        // the source; a negative answer ends the loop too.
        while ((moved = posix_files::copy_range(out.get(), in.get(), bytes.size())) > 0) {
            total += moved;
        }
        // Only an error that means range copies are unsupported may skip the test; another one
        // fails it. Either way the test ends here and the reads below do not run.
        if (moved < 0) {
            ASSERT_TRUE(posix_files::copy_range_unsupported(errno)) << errno;
            GTEST_SKIP() << "this file system copies no ranges";
        }
        EXPECT_EQ(total, static_cast<long>(bytes.size()));
    }
    EXPECT_EQ(read_file_bytes(copy), bytes);

    const Unique_Fd in(posix_files::open_to_read(copy.c_str()));
    // One byte larger than the file: after 100000 bytes there is still room for 1, so a read
    // answering 0 means end of file and not a full buffer. It would also catch a copy that is too
    // long.
    std::string back(bytes.size() + 1, '\0');
    long got = 0;
    std::size_t filled = 0;
    while ((got = posix_files::read_some(in.get(), back.data() + filled, back.size() - filled)) >
           0) {
        filled += static_cast<std::size_t>(got);
    }
    // Tells the end of the file from a read error, which would stop the loop as well.
    EXPECT_EQ(got, 0);
    EXPECT_EQ(back.substr(0, filled), bytes);
    EXPECT_FALSE(posix_files::write_all(in.get(), "x", 1)) << "a descriptor open for reading";
    EXPECT_EQ(errno, EBADF);
}

} // namespace
