/*
 * Turns paths and descriptors into single system calls whose results come back as a bool, a count,
 * a descriptor or a Facts record. The three look functions differ only in the stat call they make
 * and share facts_from to fill the record. No state is kept between calls, so a caller that needs
 * the reason for a failure must read errno before calling anything else that may set it.
 */
#include "platform/common/Posix_Files.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posix_files {

// Declared extern in the header, which gives this const external linkage and spares the header
// from including fcntl.h.
const int write_only = O_WRONLY;

namespace {

constexpr std::int64_t ns_per_s = 1000000000;
constexpr unsigned permission_bits = S_IRWXU | S_IRWXG | S_IRWXO;

// stat has already followed symbolic links, so look never yields Kind::link, while look_at_name
// can.
Kind kind_of(mode_t mode) {
    if (S_ISREG(mode)) {
        return Kind::regular;
    }
    if (S_ISDIR(mode)) {
        return Kind::folder;
    }
    return S_ISLNK(mode) ? Kind::link : Kind::other;
}

// Takes the stat call's result with the buffer it filled; on failure facts keeps whatever it held
// before.
bool facts_from(int looked, const struct stat& info, Facts& facts) {
    if (looked != 0) {
        return false;
    }
    facts.kind = kind_of(info.st_mode);
    facts.device = info.st_dev;
    facts.inode = info.st_ino;
    facts.size = static_cast<std::uint64_t>(info.st_size);
    // The seconds are widened before the multiplication, so 2 s and 5 ns become 2000000005.
    facts.modified_ns =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * ns_per_s + info.st_mtim.tv_nsec;
    facts.permissions = info.st_mode & permission_bits;
    return true;
}

} // namespace

bool look(const char* path, Facts& facts) noexcept {
    struct stat info {};
    return facts_from(::stat(path, &info), info, facts);
}

bool look_at_name(const char* path, Facts& facts) noexcept {
    struct stat info {};
    return facts_from(::lstat(path, &info), info, facts);
}

bool look_at_open(int fd, Facts& facts) noexcept {
    struct stat info {};
    return facts_from(::fstat(fd, &info), info, facts);
}

bool same_file(const Facts& a, const Facts& b) noexcept {
    return a.device == b.device && a.inode == b.inode;
}

bool names_anything(const char* path) noexcept {
    return ::access(path, F_OK) == 0;
}

// False alone does not prove the name free: a folder that may not be searched gives it too, with
// EACCES instead of ENOENT.
bool name_taken(const char* path) noexcept {
    struct stat info {};
    return ::lstat(path, &info) == 0;
}

bool may_write(const char* path) noexcept {
    return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}

bool may_make_in(const char* folder) noexcept {
    return ::faccessat(AT_FDCWD, folder, W_OK | X_OK, AT_EACCESS) == 0;
}

int open_to_read(const char* path) noexcept {
    return ::open(path, O_RDONLY | O_CLOEXEC);
}

int open_to_replace(const char* path) noexcept {
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, plain_create_mode);
}

// O_NONBLOCK lets the open of a pipe with no writer return at once, and O_NOFOLLOW makes a link at
// the end of the path fail.
int open_to_hold(const char* path) noexcept {
    return ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool create_exclusive(const char* path) noexcept {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, plain_create_mode);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

long read_some(int fd, void* bytes, std::size_t size) noexcept {
    for (;;) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got >= 0 || errno != EINTR) {
            return static_cast<long>(got);
        }
    }
}

bool write_all(int fd, const void* bytes, std::size_t size) noexcept {
    const auto* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t put = ::write(fd, next, size);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A partial write goes round again: with 4 of 10 bytes put, next moves on 4 and 6 remain.
        // After a failure, earlier bytes may already be in the file.
        if (put <= 0) {
            return false;
        }
        next += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// The null offsets make the kernel use and advance both descriptors' own positions, so repeated
// calls carry on where the last one stopped.
long copy_range(int to, int from, std::size_t size) noexcept {
    return static_cast<long>(::copy_file_range(from, nullptr, to, nullptr, size, 0));
}

bool copy_range_unsupported(int error) noexcept {
    // EINVAL too: a file system that cannot copy ranges may answer that on the first call.
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL;
}

bool sync_path(const char* path) noexcept {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // Kept because close may overwrite errno, and the sync's error is the one to report when both
    // fail.
    const int sync_error = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced) {
        errno = sync_error;
    }
    return synced && closed;
}

// The check for an existing name and the rename are one step in the kernel, so no other process
// can take the name in between.
bool rename_new(const char* from, const char* to) noexcept {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0;
}

bool rename_onto(const char* from, const char* to) noexcept {
    return ::rename(from, to) == 0;
}

bool remove_name(const char* path) noexcept {
    return ::unlink(path) == 0;
}

bool set_permissions(const char* path, unsigned permissions) noexcept {
    // The mask drops the set-user-ID, set-group-ID and sticky bits: 04755 is applied as 0755.
    return ::chmod(path, permissions & permission_bits) == 0;
}

std::string real_path(const char* path) {
    // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path, nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

} // namespace posix_files
