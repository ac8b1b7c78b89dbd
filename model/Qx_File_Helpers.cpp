#include "model/Qx_File_Helpers.h"

#include "model/Qx_Status.h"
#include "platform/common/Fault_Point.h"
#include "platform/common/Staged_File.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <new>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t copy_chunk_bytes = 30720;
constexpr std::size_t copy_chunk_floor = 2048;
constexpr int max_unique_names = 0x10000;
// What any new file gets before the umask takes away what the user does not give.
constexpr mode_t plain_create_mode = 0666;

bool stat_path(std::string_view path, struct stat& info) {
    const std::string p(path);
    return !p.empty() && ::stat(p.c_str(), &info) == 0;
}

// Closes a descriptor on scope exit.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now; false when the close reports a failed write.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool write_all(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        if (put <= 0) {
            return false;
        }
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Copies through a buffer, for file systems that cannot copy between files themselves.
int copy_through_buffer(int destination, int source) {
    std::size_t size = 0;
    std::unique_ptr<char[]> buffer;
    for (size = copy_chunk_bytes; size >= copy_chunk_floor && !buffer; size -= copy_chunk_floor) {
        buffer.reset(new (std::nothrow) char[size]);
    }
    if (!buffer) {
        return 1;
    }
    for (;;) {
        const ssize_t got = ::read(source, buffer.get(), size);
        if (got < 0) {
            return 1;
        }
        if (got == 0) {
            return 0;
        }
        if (fault_point::hit() ||
            !write_all(destination, buffer.get(), static_cast<std::size_t>(got))) {
            return 1;
        }
    }
}

// Copies source into destination chunk by chunk; answers the number of failures counted.
int copy_descriptors(int destination, int source) {
    for (bool first = true;; first = false) {
        if (fault_point::hit()) {
            return 1;
        }
        const ssize_t moved =
            ::copy_file_range(source, nullptr, destination, nullptr, copy_chunk_bytes, 0);
        if (moved == 0) {
            return 0;
        }
        if (moved < 0) {
            const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP ||
                                     (errno == EINVAL && first);
            return unsupported && first ? copy_through_buffer(destination, source) : 1;
        }
    }
}

} // namespace

std::uint64_t file_size(std::string_view path) {
    struct stat info {};
    if (!stat_path(path, info) || !S_ISREG(info.st_mode)) {
        return 0;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

int file_exists(std::string_view path) {
    struct stat info {};
    return stat_path(path, info) && S_ISREG(info.st_mode) ? 1 : 0;
}

int directory_exists(std::string_view path) {
    struct stat info {};
    return stat_path(path, info) && S_ISDIR(info.st_mode) ? 1 : 0;
}

int copy_file(std::string_view destination, std::string_view source) {
    int failures = 0;
    Fd in(::open(std::string(source).c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        ++failures;
    }
    Fd out(fault_point::hit()
               ? -1
               : ::open(std::string(destination).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                        plain_create_mode));
    if (out.get() < 0) {
        ++failures;
    }
    if (in.get() >= 0 && out.get() >= 0) {
        failures += copy_descriptors(out.get(), in.get());
        if (!out.close()) {
            ++failures;
        }
    }
    return failures;
}

Qx_Status write_failure_status(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Qx_Status::disk_full;
    case EACCES:
    case EPERM:
    case EROFS:
        return Qx_Status::read_only;
    case ENOENT:
    case ENOTDIR:
        return Qx_Status::file_not_found;
    default:
        return Qx_Status::db_manager_error;
    }
}

Qx_Status write_refusal(std::string_view path) {
    const std::string target(path);
    const bool exists = ::access(target.c_str(), F_OK) == 0;
    std::string folder = exists ? target : folder_of(target);
    if (folder.empty()) {
        folder = ".";
    }
    const int wanted = exists ? W_OK : (W_OK | X_OK);
    if (::faccessat(AT_FDCWD, folder.c_str(), wanted, AT_EACCESS) == 0) {
        return Qx_Status::no_error;
    }
    return errno == EACCES || errno == EPERM || errno == EROFS ? Qx_Status::read_only
                                                               : Qx_Status::no_error;
}

int rename_file(std::string_view from, std::string_view to) {
    if (fault_point::hit()) {
        return -1;
    }
    const std::string f(from);
    const std::string t(to);
    // Never replaces: a rename onto an existing name fails, as the callers expect.
    if (::renameat2(AT_FDCWD, f.c_str(), AT_FDCWD, t.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    return errno == 0 ? -1 : errno;
}

int remove_file(std::string_view path) {
    if (fault_point::hit()) {
        return -1;
    }
    const std::string p(path);
    if (::unlink(p.c_str()) == 0 || errno == ENOENT) {
        return 0;
    }
    return errno;
}

std::string make_temp_file_name() {
    if (fault_point::hit()) {
        return {};
    }
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
    if (pattern.back() != '/') {
        pattern += '/';
    }
    pattern += "Qx_XXXXXX.tmp";
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return pattern;
}

std::string make_unique_file_name(std::string_view folder, std::string_view prefix,
                                  std::string_view suffix) {
    if (fault_point::hit()) {
        return {};
    }
    char counter[16];
    for (int n = 0; n < max_unique_names; ++n) {
        std::snprintf(counter, sizeof counter, "%x", static_cast<unsigned>(n));
        std::string name(folder);
        name.append(prefix).append(counter).append(suffix);
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, plain_create_mode);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    return {};
}

std::string first_free_file_name(std::string_view folder, std::string_view prefix,
                                 std::string_view suffix) {
    char counter[16];
    for (int n = 0; n < max_unique_names; ++n) {
        std::snprintf(counter, sizeof counter, "%x", static_cast<unsigned>(n));
        std::string name(folder);
        name.append(prefix).append(counter).append(suffix);
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return name;
            }
            return {};
        }
    }
    return {};
}

std::string folder_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string backup_path_for(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool has_extension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1);
    std::string backup(has_extension ? path.substr(0, dot) : path);
    return backup + ".BAK";
}

bool same_path(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

Qx_Status replace_file_with(std::string_view new_copy, std::string_view target, bool make_backup) {
    assert(same_path(folder_of(new_copy), folder_of(target)) &&
           "the new copy is renamed onto the target, so it lies in the target's folder");
    return replace_with_complete_copy(new_copy, target, backup_path_for(target), make_backup) == 0
               ? Qx_Status::no_error
               : Qx_Status::disk_full;
}
