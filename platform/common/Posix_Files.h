#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/types.h>

// The system's file calls as the model core uses them, so that nothing above the platform
// includes a system header or calls the system itself. Each function is one call (or one
// short loop of them): it asks no fault point and keeps no policy, and a failure leaves errno
// as the failed call set it. Paths are the file system's own bytes, NUL-terminated.
namespace posix_files {

// What a new file is made with: read and write for everybody, less what the umask takes away.
inline constexpr mode_t plain_create_mode = 0666;
// The open flags of a new file that is only written (for made_files::create_new).
extern const int write_only;

enum class Kind { regular, folder, link, other };

// What the system tells of a file.
struct Facts {
    Kind kind = Kind::other;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    // The read, write and search bits of owner, group and others.
    unsigned permissions = 0;
};

// The facts of the file path leads to, symbolic links followed; false when there is none.
bool look(const char* path, Facts& facts) noexcept;
// The facts of the name itself: a symbolic link is a link.
bool look_at_name(const char* path, Facts& facts) noexcept;
// The facts of the file open on fd.
bool look_at_open(int fd, Facts& facts) noexcept;
// Whether the two are facts of one file.
bool same_file(const Facts& a, const Facts& b) noexcept;
// Whether path names anything at all, a symbolic link followed (a dangling link names nothing).
bool names_anything(const char* path) noexcept;
// Whether something stands under the name, whatever it is (a dangling link too); false with
// ENOENT when the name is free.
bool name_taken(const char* path) noexcept;

// Whether this process, by its effective ids, may write the file at path.
bool may_write(const char* path) noexcept;
// Whether it may make a file in folder (write and search).
bool may_make_in(const char* folder) noexcept;

// Descriptors, closed on exec, or -1. For reading; for writing a file made or emptied
// (plain_create_mode); for holding a lock on a regular file without following a link or
// waiting on a pipe.
int open_to_read(const char* path) noexcept;
int open_to_replace(const char* path) noexcept;
int open_to_hold(const char* path) noexcept;
// Makes an empty file at path exclusively (plain_create_mode); false, EEXIST when the name is
// taken.
bool create_exclusive(const char* path) noexcept;

// Reads up to size bytes, again after an interrupted call: the count, 0 at the end, -1.
long read_some(int fd, void* bytes, std::size_t size) noexcept;
// Writes every byte; false when a write fails or puts nothing.
bool write_all(int fd, const void* bytes, std::size_t size) noexcept;
// Copies up to size bytes from the position of from to that of to inside the kernel: the count,
// 0 at the end of from, -1.
long copy_range(int to, int from, std::size_t size) noexcept;
// Whether a copy_range that failed with error cannot copy between these two files at all (other
// file systems, a kernel or file system without it), so a copy through a buffer is the way.
bool copy_range_unsupported(int error) noexcept;
// Forces the bytes of the file at path to the disk; false when the open, the sync or the close
// fails.
bool sync_path(const char* path) noexcept;

// Renames from to to, failing (EEXIST) when to exists.
bool rename_new(const char* from, const char* to) noexcept;
// Renames from onto to, replacing what is there in one step.
bool rename_onto(const char* from, const char* to) noexcept;
// Removes the name path.
bool remove_name(const char* path) noexcept;
// Gives the file at path these permission bits.
bool set_permissions(const char* path, unsigned permissions) noexcept;
// The absolute path of the file path leads to, every link and "." or ".." resolved; empty when
// that fails.
std::string real_path(const char* path);

} // namespace posix_files
