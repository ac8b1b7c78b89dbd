#pragma once

#include <sys/types.h>

// Locks of an open file description (F_OFD_SETLK) on a range of a file, taken without waiting.
// Such a lock belongs to the description, not to the process: it holds while a descriptor of
// that description stays open, the system drops it when the process ends however it ends, and
// a second open of the same file in the same process is a holder of its own.
namespace file_lock {

enum class Kind { read, write };

// length bytes from offset; a length of 0 runs to the end of the file, however it grows.
struct Range {
    off_t offset = 0;
    off_t length = 0;
};

// The whole file.
inline constexpr Range whole{};
// The one byte at offset.
constexpr Range byte_at(off_t offset) {
    return Range{offset, 1};
}

// Takes the lock on a descriptor whose owner keeps it open; false (errno as fcntl left it,
// EAGAIN for a conflicting lock) when it cannot be had.
[[nodiscard]] bool take(int fd, Kind kind, Range range) noexcept;
// Whether another description holds a lock that a write lock of range would meet; true too
// when the test itself fails.
bool held_elsewhere(int fd, Range range) noexcept;

} // namespace file_lock

// A descriptor kept open for the lock it holds: the lock goes when this does.
class File_Lock {
public:
    File_Lock() = default;
    // Adopts an open descriptor (or -1: none).
    explicit File_Lock(int fd) noexcept : fd_(fd) {}
    File_Lock(File_Lock&& other) noexcept;
    File_Lock& operator=(File_Lock&& other) noexcept;
    File_Lock(const File_Lock&) = delete;
    File_Lock& operator=(const File_Lock&) = delete;
    ~File_Lock();

    // Opens path with flags (O_CLOEXEC added) for a lock to be taken; none open (errno tells)
    // when the open fails.
    static File_Lock open(const char* path, int flags) noexcept;

    [[nodiscard]] bool take(file_lock::Kind kind, file_lock::Range range) noexcept {
        return file_lock::take(fd_, kind, range);
    }
    int fd() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    // Closes the descriptor, which gives up the lock.
    void close() noexcept;

private:
    int fd_ = -1;
};
