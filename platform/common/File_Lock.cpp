/*
 * Turns a lock kind and byte range into non-blocking fcntl calls, and moves the descriptor that
 * carries such a lock from owner to owner, with -1 marking an owner that has none.
 */
#include "platform/common/File_Lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace file_lock {

namespace {

struct flock lock_of(Kind kind, Range range) {
    // Zeroed because the F_OFD commands require l_pid to be 0.
    struct flock lock {};
    lock.l_type = kind == Kind::write ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = range.offset;
    lock.l_len = range.length;
    return lock;
}

} // namespace

bool take(int fd, Kind kind, Range range) noexcept {
    struct flock lock = lock_of(kind, range);
    return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool held_elsewhere(int fd, Range range) noexcept {
    struct flock lock = lock_of(Kind::write, range);
    // F_OFD_GETLK places nothing: it overwrites lock with a conflicting one, or sets l_type to
    // F_UNLCK if there is none.
    return fd < 0 || ::fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
}

} // namespace file_lock

File_Lock::File_Lock(File_Lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File_Lock& File_Lock::operator=(File_Lock&& other) noexcept {
    if (this != &other) {
        // Otherwise the overwritten descriptor would leak and keep its lock.
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

File_Lock::~File_Lock() {
    close();
}

File_Lock File_Lock::open(const char* path, int flags) noexcept {
    return File_Lock(::open(path, flags | O_CLOEXEC));
}

void File_Lock::close() noexcept {
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
}
