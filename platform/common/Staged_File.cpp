#include "platform/common/Staged_File.h"

#include "platform/common/Fault_Point.h"
#include "platform/common/Made_Files.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Read and write for everyone; the umask (and a folder's default permissions) take away what
// the user does not give, exactly as for any file the programs create.
constexpr mode_t plain_create_mode = 0666;
// What a replaced file hands on: its permissions, not its set-id or sticky bits.
constexpr mode_t permission_bits = S_IRWXU | S_IRWXG | S_IRWXO;
constexpr int max_name_tries = 100;
constexpr int name_digits = 8;
// Room for the dots, the random part and ".tmp" within a file name's 255 bytes.
constexpr std::size_t kept_name_length = 200;
constexpr std::size_t copy_chunk_bytes = 65536;

std::string folder_part(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string name_part(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, kept_name_length));
}

// Holds the new file under fd for as long as it stays open (a lock on the hold byte of its own
// description), so a sweep takes it only once its writer is gone.
void hold(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = made_files::hold_offset;
    lock.l_len = 1;
    (void)::fcntl(fd, F_OFD_SETLK, &lock);
}

// Removes the new file at path, which is this program's no longer.
void remove_new_file(const std::string& path) {
    ::unlink(path.c_str());
    made_files::forget(path);
}

// A new file folder + "." + name + "." + random part + ".tmp", created exclusively with the
// mode of a plain create, recorded ahead and held; its descriptor, with the name in path, or -1 and
// errno. What killed writers left in the folder goes first.
int create_beside(std::string_view target, std::string& path) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    made_files::sweep(made_files::absolute(folder_part(target)));
    std::random_device seed;
    std::mt19937_64 random(static_cast<std::uint64_t>(seed()) << 32U | seed());
    for (int attempt = 0; attempt < max_name_tries; ++attempt) {
        std::uint64_t value = random();
        std::string unique;
        for (int i = 0; i < name_digits; ++i) {
            unique += digits[value % (sizeof digits - 1)];
            value /= sizeof digits - 1;
        }
        path = folder_part(target) + "." + name_part(target) + "." + unique + ".tmp";
        // Named in the record of made files before it exists.
        const int fd = made_files::create_new(path, O_WRONLY, plain_create_mode);
        if (fd >= 0) {
            hold(fd);
            return fd;
        }
        if (errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The file a path names after its symbolic links are followed (only with follow_links; else a
// link is replaced itself); the path itself when it does not exist yet. Empty, with errno, when
// it names a folder or a file the user may not write.
std::string file_to_replace(std::string_view target, struct stat& info, bool& exists,
                            bool follow_links) {
    std::string path(target);
    exists = false;
    struct stat own {};
    if (!follow_links && ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
        return path;
    }
    if (::stat(path.c_str(), &info) != 0) {
        // A dangling link is not followed: its own name gets the new file.
        return errno == ENOENT ? path : std::string();
    }
    if (!S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    // A file the user may not write is not replaced behind its back.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return {};
    }
    exists = true;
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string real(resolved);
    std::free(resolved);
    return real;
}

int errno_or_io() {
    return errno != 0 ? errno : EIO;
}

std::string resolved_path(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    std::string real = resolved != nullptr ? resolved : "";
    std::free(resolved);
    return real;
}

// Whether the folder target lies in is folder or below it once links and ".." are resolved.
bool folder_stays_inside(std::string_view folder, std::string_view target) {
    const std::string root = resolved_path(std::string(folder));
    const std::string parent_part = folder_part(target);
    const std::string parent = resolved_path(parent_part.empty() ? "." : parent_part);
    if (root.empty() || parent.empty()) {
        return false;
    }
    return parent == root || parent.rfind(root == "/" ? root : root + "/", 0) == 0;
}

// Forces a file's bytes to the disk; 0 or the error.
int sync_path(const std::string& path) {
    if (fault_point::hit()) {
        return EIO;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno_or_io();
    }
    const int synced = ::fsync(fd) == 0 ? 0 : errno_or_io();
    const int closed = ::close(fd) == 0 ? 0 : errno_or_io();
    return synced != 0 ? synced : closed;
}

int rename_path(const std::string& from, const std::string& to, unsigned flags) {
    if (fault_point::hit()) {
        return EIO;
    }
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0 ? 0
                                                                                 : errno_or_io();
}

int unlink_path(const std::string& path) {
    if (fault_point::hit()) {
        return EIO;
    }
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno_or_io();
}

} // namespace

// --- Staged_File::Fd_Buf

bool Staged_File::Fd_Buf::put(const char* data, std::size_t size) {
    if (size > 0 && error_ == 0 && fault_point::hit()) {
        error_ = EIO;
    }
    while (size > 0 && error_ == 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error_ = written < 0 ? errno_or_io() : ENOSPC;
            break;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return error_ == 0;
}

bool Staged_File::Fd_Buf::drain() {
    const auto held = static_cast<std::size_t>(pptr() - pbase());
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    return put(bytes_.data(), held);
}

Staged_File::Fd_Buf::int_type Staged_File::Fd_Buf::overflow(int_type ch) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize Staged_File::Fd_Buf::xsputn(const char* text, std::streamsize count) {
    // An empty write may come with a null text (an empty string_view): nothing to copy.
    if (count <= 0) {
        return 0;
    }
    if (count <= static_cast<std::streamsize>(epptr() - pptr())) {
        std::memcpy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    if (!drain()) {
        return 0;
    }
    if (count < static_cast<std::streamsize>(bytes_.size())) {
        std::memcpy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    return put(text, static_cast<std::size_t>(count)) ? count : 0;
}

// --- Staged_File

Staged_File::Staged_File(int fd, std::string target, std::string final_target, std::string path,
                         bool in_place)
    : target_(std::move(target)), final_target_(std::move(final_target)), path_(std::move(path)),
      fd_(fd), buffer_(fd), in_place_(in_place) {}

std::unique_ptr<Staged_File> Staged_File::create(std::string_view target, int* error) {
    return create_staged(target, error, true);
}

std::unique_ptr<Staged_File> Staged_File::create_inside(std::string_view folder,
                                                        std::string_view target, int* error) {
    if (!target.empty() && !folder_stays_inside(folder, target)) {
        if (error != nullptr) {
            *error = EXDEV;
        }
        return nullptr;
    }
    return create_staged(target, error, false);
}

std::unique_ptr<Staged_File> Staged_File::create_staged(std::string_view target, int* error,
                                                        bool follow_links) {
    int failure = 0;
    int& status = error != nullptr ? *error : failure;
    status = 0;
    if (target.empty() || fault_point::hit()) {
        status = target.empty() ? ENOENT : EIO;
        return nullptr;
    }
    struct stat info {};
    bool exists = false;
    const std::string final_target = file_to_replace(target, info, exists, follow_links);
    if (final_target.empty()) {
        status = errno_or_io();
        return nullptr;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        const int fd = ::open(final_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            status = errno_or_io();
            return nullptr;
        }
        return std::unique_ptr<Staged_File>(
            new Staged_File(fd, std::string(target), final_target, final_target, true));
    }
    std::string path;
    const int fd = create_beside(final_target, path);
    if (fd < 0) {
        status = errno_or_io();
        return nullptr;
    }
    // The replaced file keeps its permissions; its owner can only be kept by its owner.
    if (exists && ::fchmod(fd, info.st_mode & permission_bits) != 0) {
        status = errno_or_io();
        ::close(fd);
        remove_new_file(path);
        return nullptr;
    }
    return std::unique_ptr<Staged_File>(
        new Staged_File(fd, std::string(target), final_target, std::move(path), false));
}

Staged_File::~Staged_File() {
    discard();
}

bool Staged_File::write(std::string_view bytes) {
    return !finished_ && buffer_.sputn(bytes.data(), static_cast<std::streamsize>(bytes.size())) ==
                             static_cast<std::streamsize>(bytes.size());
}

void Staged_File::close_fd() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

int Staged_File::commit() {
    if (finished_) {
        return commit_result_;
    }
    finished_ = true;
    int result = buffer_.drain() ? 0 : buffer_.error();
    // A device or a pipe may not sync; what it took is all there is to check.
    if (result == 0 && !in_place_) {
        if (fault_point::hit()) {
            result = EIO;
        } else if (::fsync(fd_) != 0) {
            result = errno_or_io();
        }
    }
    if (result == 0) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            result = errno_or_io();
        }
    }
    if (result == 0 && !in_place_) {
        result = rename_path(path_, final_target_, 0);
        // The user's file now, under the target's name.
        made_files::forget(path_);
    }
    close_fd();
    if (result != 0 && !in_place_) {
        remove_new_file(path_);
    }
    commit_result_ = result;
    return result;
}

void Staged_File::discard() {
    if (finished_) {
        return;
    }
    finished_ = true;
    commit_result_ = ECANCELED;
    close_fd();
    // Only the file this object made goes; it was created exclusively under this name.
    if (!in_place_) {
        remove_new_file(path_);
    }
}

int Staged_File::limit_permissions(unsigned allowed) const {
    if (in_place_ || fd_ < 0) {
        return 0;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return errno_or_io();
    }
    const mode_t kept = info.st_mode & permission_bits & static_cast<mode_t>(allowed);
    return ::fchmod(fd_, kept) == 0 ? 0 : errno_or_io();
}

// --- free functions

int replace_with_complete_copy(std::string_view new_copy, std::string_view target,
                               std::string_view backup, bool make_backup) {
    const std::string copy(new_copy);
    const std::string goal(target);
    if (const int synced = sync_path(copy); synced != 0) {
        ::unlink(copy.c_str());
        return synced;
    }
    struct stat info {};
    const bool had_target = ::stat(goal.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // The replaced file's permissions go over to its successor, as a staged file's do.
    if (had_target) {
        (void)::chmod(copy.c_str(), info.st_mode & permission_bits);
    }
    if (!make_backup || !had_target) {
        // One rename: the target's name never goes missing on the way.
        const int renamed = rename_path(copy, goal, 0);
        if (renamed != 0) {
            ::unlink(copy.c_str());
        }
        return renamed;
    }
    // The old target waits under a name of ours until the new copy has its name, then becomes
    // the backup; a failure on the way puts it back, so the target is never lost.
    std::string aside;
    const int placeholder = fault_point::hit() ? -1 : create_beside(goal, aside);
    if (placeholder < 0) {
        ::unlink(copy.c_str());
        return EIO;
    }
    ::close(placeholder);
    // Under the aside name from here on stands the user's old file, never ours to remove (nor
    // taken for ours: it is another file than the one recorded).
    const int moved = rename_path(goal, aside, 0);
    if (moved != 0) {
        ::unlink(aside.c_str());
    }
    made_files::forget(aside);
    if (moved != 0) {
        ::unlink(copy.c_str());
        return moved;
    }
    if (const int placed = rename_path(copy, goal, RENAME_NOREPLACE); placed != 0) {
        rename_path(aside, goal, RENAME_NOREPLACE);
        ::unlink(copy.c_str());
        return placed;
    }
    const std::string backup_path(backup);
    // A failure here keeps the old file under the aside name rather than losing it.
    if (unlink_path(backup_path) == 0) {
        rename_path(aside, backup_path, RENAME_NOREPLACE);
    }
    return 0;
}

int write_file_replacing(std::string_view target, std::string_view bytes, std::string_view inside) {
    int error = 0;
    const std::unique_ptr<Staged_File> file =
        inside.empty() ? Staged_File::create(target, &error)
                       : Staged_File::create_inside(inside, target, &error);
    if (file == nullptr) {
        return error;
    }
    if (!file->write(bytes)) {
        const int failed = file->commit();
        return failed != 0 ? failed : EIO;
    }
    return file->commit();
}

int copy_file_replacing(std::string_view target, std::string_view source, std::string_view inside) {
    const std::string from(source);
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return errno_or_io();
    }
    struct stat source_info {};
    if (::fstat(in, &source_info) != 0) {
        const int failed = errno_or_io();
        ::close(in);
        return failed;
    }
    int error = 0;
    const std::unique_ptr<Staged_File> file =
        inside.empty() ? Staged_File::create(target, &error)
                       : Staged_File::create_inside(inside, target, &error);
    if (file == nullptr) {
        ::close(in);
        return error;
    }
    // The copy is its maker's to write, even from a read-only source (an installed template).
    if (const int narrowed = file->limit_permissions(source_info.st_mode | S_IWUSR);
        narrowed != 0) {
        ::close(in);
        return narrowed;
    }
    std::array<char, copy_chunk_bytes> chunk{};
    int result = 0;
    for (;;) {
        const ssize_t got = ::read(in, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result = errno_or_io();
            break;
        }
        if (got == 0 ||
            !file->write(std::string_view(chunk.data(), static_cast<std::size_t>(got)))) {
            break;
        }
    }
    ::close(in);
    if (result != 0) {
        file->discard();
        return result;
    }
    if (file->failed()) {
        const int failed = file->commit();
        return failed != 0 ? failed : EIO;
    }
    return file->commit();
}
