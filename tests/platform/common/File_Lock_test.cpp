#include "platform/common/File_Lock.h"

#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <string>
#include <utility>

namespace {

using file_lock::Kind;

// Two opens of one file are two holders, even in one process: readers share a byte, a writer
// is refused while either reads and takes it once the last reader's lock went with its
// descriptor (closed, or moved away and closed); other bytes and the whole-file test see only
// what overlaps them.
TEST(File_Lock, HoldersOfOneFileMeetOnTheBytesTheyLock) {
    const Scratch_Dir dir;
    const std::string path = dir.file("held name \xC3\xA9.db");
    ASSERT_TRUE(write_file_bytes(path, "x"));
    const auto byte = file_lock::byte_at(0x7FFFFFE0);

    File_Lock first = File_Lock::open(path.c_str(), O_RDONLY);
    File_Lock second = File_Lock::open(path.c_str(), O_RDWR);
    File_Lock writer = File_Lock::open(path.c_str(), O_RDWR);
    ASSERT_TRUE(first.is_open() && second.is_open() && writer.is_open());
    EXPECT_FALSE(file_lock::held_elsewhere(writer.fd(), file_lock::whole));
    EXPECT_TRUE(first.take(Kind::read, byte));
    EXPECT_TRUE(second.take(Kind::read, byte));
    EXPECT_FALSE(writer.take(Kind::write, byte));
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_TRUE(file_lock::held_elsewhere(writer.fd(), byte));
    EXPECT_TRUE(file_lock::held_elsewhere(writer.fd(), file_lock::whole));
    EXPECT_FALSE(file_lock::held_elsewhere(writer.fd(), file_lock::byte_at(0)));
    EXPECT_TRUE(writer.take(Kind::write, file_lock::byte_at(0)));

    first.close();
    EXPECT_FALSE(writer.take(Kind::write, byte));
    File_Lock moved = std::move(second);
    EXPECT_FALSE(second.is_open());
    moved = File_Lock();
    EXPECT_TRUE(writer.take(Kind::write, byte));
    EXPECT_FALSE(File_Lock::open(path.c_str(), O_RDONLY).take(Kind::read, byte));
    EXPECT_FALSE(file_lock::take(-1, Kind::read, byte));
    EXPECT_FALSE(File_Lock::open(dir.file("missing").c_str(), O_RDONLY).is_open());
}

} // namespace
