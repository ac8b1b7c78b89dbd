#include "model/Qx_File_Helpers.h"

#include "model/Qx_Status.h"
#include "platform/common/Fault_Point.h"
#include "platform/common/Made_Files.h"
#include "platform/common/Unique_Fd.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <new>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t copy_chunk_bytes = 30720;
constexpr std::size_t copy_chunk_floor = 2048;
constexpr int max_unique_names = 0x10000;
// What any new file gets before the umask takes away what the user does not give.
constexpr mode_t plain_create_mode = 0666;

// The n-th of the numbered names folder + prefix + n + suffix, n in lowercase hex without
// leading zeros; the numbered files take them in turn from 0.
std::string numbered_name(std::string_view folder, std::string_view prefix, int n,
                          std::string_view suffix) {
    char counter[16];
    std::snprintf(counter, sizeof counter, "%x", static_cast<unsigned>(n));
    std::string name(folder);
    name.append(prefix).append(counter).append(suffix);
    return name;
}

bool stat_path(std::string_view path, struct stat& info) {
    const std::string p(path);
    return !p.empty() && ::stat(p.c_str(), &info) == 0;
}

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

struct Hold {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

// The files this running copy holds, by the path they were made under.
std::map<std::string, Hold>& holds() {
    static std::map<std::string, Hold> files;
    return files;
}

// Holds the file at path: a read lock on the hold byte through a description of its own, which
// the system drops when the process ends however it ends. False when another holds it, or when
// path no longer names the file locked (a leftover sweep removed it meanwhile).
bool take_hold(const std::string& path) {
    Hold hold;
    hold.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (hold.fd < 0) {
        return false;
    }
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = made_files::hold_offset;
    lock.l_len = 1;
    struct stat opened {};
    struct stat named {};
    if (::fcntl(hold.fd, F_OFD_SETLK, &lock) != 0 || ::fstat(hold.fd, &opened) != 0 ||
        ::lstat(path.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino) {
        ::close(hold.fd);
        return false;
    }
    hold.device = opened.st_dev;
    hold.inode = opened.st_ino;
    auto [at, added] = holds().try_emplace(path, hold);
    if (!added) {
        ::close(at->second.fd);
        at->second = hold;
    }
    return true;
}

// Lets go of the file held under path, if any, which is no longer this program's to remove: its
// name is gone or taken by another file first.
void release_hold(const std::string& path) {
    const auto at = holds().find(path);
    if (at != holds().end()) {
        ::close(at->second.fd);
        holds().erase(at);
        made_files::forget(path);
    }
}

// Makes the file at path exclusively, recorded ahead as this program's (a working copy of source,
// when that is not empty), and holds it. 0; EEXIST when the name is taken; another errno when
// nothing can be made there or a leftover sweep took it between its making and the hold.
int make_held_file(const std::string& path, std::string_view source = {}) {
    const int fd = made_files::create_new(path, O_WRONLY, plain_create_mode, source);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    if (!take_hold(path)) {
        made_files::forget(path);
        return EAGAIN;
    }
    return 0;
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
    Unique_Fd in(::open(std::string(source).c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        ++failures;
    }
    Unique_Fd out(fault_point::hit()
                      ? -1
                      : ::open(std::string(destination).c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, plain_create_mode));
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
        release_hold(f);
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
        release_hold(p);
        return 0;
    }
    return errno;
}

std::string temp_folder() {
    return made_files::temp_folder();
}

std::string make_temp_file_name(std::string_view source) {
    constexpr int max_tries = 100;
    if (fault_point::hit()) {
        return {};
    }
    for (int attempt = 0; attempt < max_tries; ++attempt) {
        std::string name = temp_folder() + "Qx_" + made_files::random_letters() + ".tmp";
        const int made = make_held_file(name, source);
        if (made == 0) {
            return name;
        }
        if (made != EEXIST && made != EAGAIN) {
            errno = made;
            return {};
        }
    }
    return {};
}

std::string make_save_copy_name(std::string_view folder) {
    if (fault_point::hit()) {
        errno = EIO;
        return {};
    }
    for (int n = 0; n < max_unique_names; ++n) {
        std::string name = numbered_name(folder, "Qx_", n, ".TMP");
        // A name already taken costs no write of the record.
        struct stat taken {};
        if (::lstat(name.c_str(), &taken) == 0) {
            continue;
        }
        const int made = make_held_file(name);
        if (made == 0) {
            return name;
        }
        if (made != EEXIST && made != EAGAIN) {
            errno = made;
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

void hold_again(std::string_view path) {
    const std::string p(path);
    const auto at = holds().find(p);
    if (at == holds().end()) {
        return;
    }
    // The entry keeps naming the path throughout; it only takes the new file's identity.
    ::close(at->second.fd);
    holds().erase(at);
    if (take_hold(p)) {
        made_files::note(p);
    }
}

int remove_leftover_files(std::string_view folder, std::string_view companion_suffix) {
    std::string base = folder.empty() ? std::string("./") : std::string(folder);
    if (base.back() != '/') {
        base += '/';
    }
    return made_files::sweep(base, companion_suffix);
}

std::string make_unique_file_name(std::string_view folder, std::string_view prefix,
                                  std::string_view suffix) {
    if (fault_point::hit()) {
        return {};
    }
    for (int n = 0; n < max_unique_names; ++n) {
        std::string name = numbered_name(folder, prefix, n, suffix);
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
    for (int n = 0; n < max_unique_names; ++n) {
        std::string name = numbered_name(folder, prefix, n, suffix);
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

namespace {

constexpr std::uint64_t digest_basis = 14695981039346656037ULL;
constexpr std::uint64_t digest_prime = 1099511628211ULL;
constexpr std::int64_t ns_per_s = 1000000000;

// The file's print without its digest; false when nothing readable is there.
bool stat_print(const std::string& path, File_Print& print) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    print.exists = true;
    print.device = info.st_dev;
    print.inode = info.st_ino;
    print.size = static_cast<std::uint64_t>(info.st_size);
    print.modified_ns =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * ns_per_s + info.st_mtim.tv_nsec;
    return true;
}

// A 64-bit digest of the bytes (FNV-1a): a change that keeps size and digest alike does not
// happen by chance.
bool digest_of(const std::string& path, std::uint64_t& digest) {
    Unique_Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return false;
    }
    std::uint64_t hash = digest_basis;
    std::vector<unsigned char> chunk(copy_chunk_bytes);
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            hash = (hash ^ chunk[static_cast<std::size_t>(i)]) * digest_prime;
        }
    }
    digest = hash;
    return true;
}

} // namespace

File_Print file_print(std::string_view path) {
    const std::string p(path);
    File_Print print;
    if (!stat_print(p, print) || !digest_of(p, print.digest)) {
        return {};
    }
    return print;
}

bool same_bytes(const File_Print& before, std::string_view path) {
    const std::string p(path);
    File_Print now;
    if (!stat_print(p, now)) {
        return true; // nothing there to lose
    }
    if (!before.exists || now.size != before.size) {
        return false;
    }
    if (now.device == before.device && now.inode == before.inode &&
        now.modified_ns == before.modified_ns) {
        return true;
    }
    return digest_of(p, now.digest) && now.digest == before.digest;
}

bool same_path(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string file_saved_over(std::string_view path) {
    std::string named(path);
    struct stat info {};
    if (::stat(named.c_str(), &info) != 0) {
        // Nothing there, or a dangling link: the name itself gets the new file. Anything else
        // that keeps the name from being looked at shows when the save writes there.
        return named;
    }
    if (!S_ISREG(info.st_mode)) {
        return {};
    }
    struct stat link {};
    if (::lstat(named.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return named;
    }
    char* resolved = ::realpath(named.c_str(), nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string file(resolved);
    std::free(resolved);
    return file;
}

namespace {

// Forces a file's bytes to the disk; false when that fails.
bool sync_file(const std::string& path) {
    if (fault_point::hit()) {
        return false;
    }
    Unique_Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return file.get() >= 0 && ::fsync(file.get()) == 0 && file.close();
}

// Renames from onto to, replacing what is there in one step; the hold on from ends with it.
bool rename_over(const std::string& from, const std::string& to) {
    if (fault_point::hit()) {
        return false;
    }
    // A rename between two names of one file leaves both: the backup of a save killed just
    // after it made the backup is the target itself, which the next backup's second name is too.
    struct stat moved {};
    struct stat replaced {};
    const bool same_file = ::stat(from.c_str(), &moved) == 0 &&
                           ::stat(to.c_str(), &replaced) == 0 && moved.st_dev == replaced.st_dev &&
                           moved.st_ino == replaced.st_ino;
    if (same_file ? ::unlink(from.c_str()) != 0 : ::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    release_hold(from);
    return true;
}

// A second name for the file at target, held, beside it: a new hard link, or, where the file
// system refuses those, a complete copy. Empty when neither could be made.
std::string second_name_of(const std::string& target) {
    const std::string folder = folder_of(target);
    for (int n = 0; n < max_unique_names; ++n) {
        if (fault_point::hit()) {
            return {};
        }
        std::string name = numbered_name(folder, "Qx_", n, ".TMP");
        struct stat taken {};
        if (::lstat(name.c_str(), &taken) == 0) {
            continue;
        }
        const int linked = made_files::link_new(target, name);
        if (linked == 0) {
            if (take_hold(name)) {
                return name;
            }
            made_files::forget(name);
            continue; // a leftover sweep took it before the hold: a name further on
        }
        if (linked == EEXIST) {
            continue;
        }
        errno = linked;
        if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP &&
            errno != ENOSYS) {
            return {};
        }
        std::string copy = make_save_copy_name(folder);
        if (copy.empty()) {
            return {};
        }
        if (copy_file(copy, target) != 0 || !sync_file(copy)) {
            remove_file(copy);
            return {};
        }
        return copy;
    }
    return {};
}

} // namespace

Qx_Status replace_file_with(std::string_view new_copy, std::string_view target, bool make_backup) {
    assert(same_path(folder_of(new_copy), folder_of(target)) &&
           "the new copy is renamed onto the target, so it lies in the target's folder");
    const std::string copy(new_copy);
    const std::string goal(target);
    const auto fail = [&copy] {
        remove_file(copy);
        return Qx_Status::disk_full;
    };
    if (!sync_file(copy)) {
        return fail();
    }
    struct stat info {};
    const bool had_target = ::stat(goal.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // The replaced file's permissions go over to its successor.
    if (had_target) {
        (void)::chmod(copy.c_str(), info.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
    }
    const std::string backup = backup_path_for(goal);
    // A target that is itself named as its backup is only replaced.
    const bool backing_up = make_backup && had_target && backup != goal;
    struct stat earlier {};
    const bool had_backup = ::lstat(backup.c_str(), &earlier) == 0;
    if (backing_up) {
        // The backup is whole before it takes the backup's name, and the target keeps its own.
        const std::string second = second_name_of(goal);
        if (second.empty()) {
            return fail();
        }
        if (!rename_over(second, backup)) {
            remove_file(second);
            return fail();
        }
    }
    // One rename: the target's name holds the old file or the new one, never nothing.
    if (rename_over(copy, goal)) {
        return Qx_Status::no_error;
    }
    // The target stays as it was; a backup new to the folder goes again (a replaced one is
    // the target's twin by now, which is no loss).
    if (backing_up && !had_backup) {
        ::unlink(backup.c_str());
    }
    return fail();
}
