#include "platform/common/Made_Files.h"

#include "platform/common/Fault_Point.h"
#include "platform/common/Unique_Fd.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace made_files {
namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t birth_ns = 0;
};

constexpr std::int64_t ns_per_s = 1000000000;

// The identity statx answers for dir_fd and path with flags; false when nothing is there.
bool identity_at(int dir_fd, const char* path, int flags, Identity& id) {
    struct statx info {};
    if (::statx(dir_fd, path, flags, STATX_INO | STATX_BTIME, &info) != 0) {
        return false;
    }
    id.device = ::makedev(info.stx_dev_major, info.stx_dev_minor);
    id.inode = info.stx_ino;
    id.birth_ns =
        (info.stx_mask & STATX_BTIME) != 0
            ? static_cast<std::int64_t>(info.stx_btime.tv_sec) * ns_per_s + info.stx_btime.tv_nsec
            : 0;
    return true;
}

// The identity of what path itself names (a link is not followed).
bool identity_of(const std::string& path, Identity& id) {
    return identity_at(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, id);
}

// The identity of the file open under fd.
bool identity_of_fd(int fd, Identity& id) {
    return identity_at(fd, "", AT_EMPTY_PATH, id);
}

bool same_identity(const Entry& entry, const Identity& id) {
    return entry.device == id.device && entry.inode == id.inode && entry.birth_ns == id.birth_ns;
}

std::string record_path() {
    return temp_folder() + ".kalvex-made-files-" + std::to_string(::geteuid());
}

// The record, open and locked against every other copy until the object goes. Unusable (fd
// -1) when it cannot be opened, is not this user's plain file, or cannot be locked.
class Locked_Record {
public:
    Locked_Record() : fd_(open_record()) {}
    int get() const { return fd_.get(); }

private:
    static int open_record() {
        const int fd = ::open(record_path().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                              S_IRUSR | S_IWUSR);
        if (fd < 0) {
            return -1;
        }
        struct stat info {};
        int locked = -1;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
            do {
                locked = ::flock(fd, LOCK_EX);
            } while (locked != 0 && errno == EINTR);
        }
        if (locked != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    Unique_Fd fd_;
};

// Paths go into the record one a line, fields split by tabs: those two and the escape itself
// are escaped.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

constexpr std::string_view claim_mark = "claim";

std::string line_of(const Entry& entry) {
    if (entry.claim) {
        return std::string(claim_mark) + '\t' + std::to_string(entry.claimed_ns) + '\t' +
               std::to_string(entry.maker) + '\t' + escaped(entry.path) + '\t' +
               escaped(entry.source) + '\n';
    }
    return std::to_string(entry.device) + '\t' + std::to_string(entry.inode) + '\t' +
           std::to_string(entry.birth_ns) + '\t' + escaped(entry.path) + '\t' +
           escaped(entry.source) + '\n';
}

bool parse_number(std::string_view text, unsigned long long& value) {
    if (text.empty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    value = std::strtoull(std::string(text).c_str(), nullptr, 10);
    return true;
}

// One line of the record; false for a line that is not one (cut short by a copy killed while
// it rewrote the record): such a line is dropped and its file stays.
bool parse_line(std::string_view line, Entry& entry) {
    std::string_view fields[5];
    std::size_t count = 0;
    while (count < 4) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            return false;
        }
        fields[count++] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[4] = line;
    if (fields[0] == claim_mark) {
        unsigned long long claimed = 0;
        unsigned long long maker = 0;
        if (!parse_number(fields[1], claimed) || !parse_number(fields[2], maker) ||
            fields[3].empty() || fields[3][0] != '/' ||
            claimed > static_cast<unsigned long long>(INT64_MAX) || maker > INT_MAX) {
            return false;
        }
        entry.claim = true;
        entry.claimed_ns = static_cast<std::int64_t>(claimed);
        entry.maker = static_cast<long>(maker);
        entry.path = unescaped(fields[3]);
        entry.source = unescaped(fields[4]);
        return true;
    }
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long birth = 0;
    if (!parse_number(fields[0], device) || !parse_number(fields[1], inode) ||
        !parse_number(fields[2], birth) || fields[3].empty() || fields[3][0] != '/' ||
        birth > static_cast<unsigned long long>(INT64_MAX)) {
        return false;
    }
    entry.device = static_cast<dev_t>(device);
    entry.inode = static_cast<ino_t>(inode);
    entry.birth_ns = static_cast<std::int64_t>(birth);
    entry.path = unescaped(fields[3]);
    entry.source = unescaped(fields[4]);
    return true;
}

std::vector<Entry> read_record(int fd) {
    std::string text;
    char chunk[8192];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
    std::vector<Entry> list;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        Entry entry;
        if (parse_line(std::string_view(text).substr(start, end - start), entry)) {
            list.push_back(std::move(entry));
        }
    }
    return list;
}

bool write_at(int fd, const std::string& text, off_t at) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put =
            ::pwrite(fd, text.data() + done, text.size() - done, at + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Rewrites the record in place (its lock is on this very file). The new text is padded with
// empty lines to the old length and written in one go before the record is cut to it, so a copy
// killed on the way leaves whole lines only.
void write_record(int fd, const std::vector<Entry>& list) {
    std::string text;
    for (const Entry& entry : list) {
        text += line_of(entry);
    }
    const std::size_t kept = text.size();
    struct stat info {};
    if (::fstat(fd, &info) == 0 && static_cast<std::size_t>(info.st_size) > kept) {
        text.append(static_cast<std::size_t>(info.st_size) - kept, '\n');
    }
    if (write_at(fd, text, 0)) {
        (void)::ftruncate(fd, static_cast<off_t>(kept));
    }
}

// Adds a line at the record's end, after a line of its own when a killed copy left the last one
// cut short (which the reader then drops alone).
bool append_line(int fd, std::string line) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0) {
        return false;
    }
    char last = '\n';
    if (end > 0 && ::pread(fd, &last, 1, end - 1) != 1) {
        return false;
    }
    if (last != '\n') {
        line.insert(line.begin(), '\n');
    }
    return write_at(fd, line, end);
}

std::int64_t now_ns() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * ns_per_s + now.tv_nsec;
}

// A claim's file is made within moments of the claim by its maker, or never: a claim older
// than this is not waited on, whatever process has its maker's number now.
constexpr std::int64_t claim_life_ns = 3600 * ns_per_s;
// File times run on a coarse clock that may lag the one a claim is stamped with.
constexpr std::int64_t clock_slack_ns = ns_per_s;

bool maker_gone(const Entry& entry) {
    if (now_ns() - entry.claimed_ns > claim_life_ns) {
        return true;
    }
    return ::kill(static_cast<pid_t>(entry.maker), 0) != 0 && errno == ESRCH;
}

// Whether the file at a gone maker's claim is the file it made: the empty regular file of this
// user, born (or, where no birth time is kept, changed) no earlier than the claim. A maker that
// made the file noted it before writing a byte, so its own file is empty; a user's file of that
// name made before the claim fails the time, and one made later under that very name is empty.
bool claimed_file(const Entry& entry, Identity& id) {
    struct statx info {};
    if (::statx(AT_FDCWD, entry.path.c_str(), AT_SYMLINK_NOFOLLOW,
                STATX_INO | STATX_BTIME | STATX_CTIME | STATX_SIZE | STATX_TYPE | STATX_UID,
                &info) != 0 ||
        !S_ISREG(info.stx_mode) || info.stx_size != 0 || info.stx_uid != ::geteuid()) {
        return false;
    }
    const bool born_known = (info.stx_mask & STATX_BTIME) != 0;
    const auto& stamp = born_known ? info.stx_btime : info.stx_ctime;
    const std::int64_t stamp_ns =
        static_cast<std::int64_t>(stamp.tv_sec) * ns_per_s + stamp.tv_nsec;
    if (stamp_ns + clock_slack_ns < entry.claimed_ns) {
        return false;
    }
    id.device = ::makedev(info.stx_dev_major, info.stx_dev_minor);
    id.inode = info.stx_ino;
    id.birth_ns = born_known ? stamp_ns : 0;
    return true;
}

// Adds entry to the record and forces the record to the disk, ahead of the file's making.
bool write_ahead(const Entry& entry) {
    const Locked_Record record;
    return record.get() >= 0 && append_line(record.get(), line_of(entry)) &&
           ::fdatasync(record.get()) == 0;
}

// Takes back an entry written ahead for a file that was not made: that line alone, as another
// entry of the path may name a file made there before (a killed copy's leftover).
void take_back(const Entry& entry) {
    const Locked_Record record;
    if (record.get() < 0) {
        return;
    }
    std::vector<Entry> list = read_record(record.get());
    const std::string line = line_of(entry);
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&line](const Entry& e) { return line_of(e) == line; });
    if (at != list.end()) {
        list.erase(at);
        write_record(record.get(), list);
    }
}

// Puts entry in the record in place of every line of its path.
bool put_entry(const Entry& entry) {
    const Locked_Record record;
    if (record.get() < 0) {
        return false;
    }
    std::vector<Entry> list = read_record(record.get());
    const auto other = std::remove_if(list.begin(), list.end(),
                                      [&entry](const Entry& e) { return e.path == entry.path; });
    if (other == list.end()) {
        return append_line(record.get(), line_of(entry));
    }
    list.erase(other, list.end());
    list.push_back(entry);
    write_record(record.get(), list);
    return true;
}

bool note_identity(const std::string& path, const std::string& source, const Identity& id) {
    Entry entry;
    entry.path = path;
    entry.source = source;
    entry.device = id.device;
    entry.inode = id.inode;
    entry.birth_ns = id.birth_ns;
    return put_entry(entry);
}

std::string folder_part(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool gone_or_other(const Entry& entry) {
    if (entry.claim) {
        return false;
    }
    Identity id;
    if (identity_of(entry.path, id)) {
        return !same_identity(entry, id);
    }
    return errno == ENOENT || errno == ENOTDIR;
}

// Whether anybody holds a lock on the file or has it open under one; the test's own lock is
// kept by file for as long as it is open, so a copy making a file under this name meanwhile
// finds its name taken from it. A file with names besides this one (a backup on its way) loses
// nothing with it, so only its hold counts: its other name may well be a project open in a
// running copy.
bool lock_whole(int fd, const struct stat& info) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (info.st_nlink > 1) {
        lock.l_start = hold_offset;
        lock.l_len = 1;
    }
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Unlinks the entry's file, forgets it, and removes its companion (made beside it by the record
// manager) with it.
bool unlink_made(const Entry& entry, std::string_view companion_suffix) {
    if (::unlink(entry.path.c_str()) != 0) {
        return false;
    }
    forget(entry.path);
    if (!companion_suffix.empty()) {
        const std::string companion = entry.path + std::string(companion_suffix);
        struct stat info {};
        if (::lstat(companion.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            ::unlink(companion.c_str());
        }
    }
    return true;
}

} // namespace

std::string temp_folder() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string random_letters() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int count = 6;
    // Drawn afresh in each process: a copy forked from another draws other names.
    std::random_device random;
    std::string part;
    for (int i = 0; i < count; ++i) {
        part += letters[random() % (sizeof letters - 1)];
    }
    return part;
}

std::string absolute(std::string_view path) {
    if (path.starts_with('/')) {
        return std::string(path);
    }
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) {
        return std::string(path);
    }
    std::string full(cwd);
    if (full.back() != '/') {
        full += '/';
    }
    return full.append(path.starts_with("./") ? path.substr(2) : path);
}

bool note(std::string_view path, std::string_view source) {
    const std::string full = absolute(path);
    Identity id;
    return identity_of(full, id) &&
           note_identity(full, source.empty() ? std::string() : absolute(source), id);
}

int create_new(std::string_view path, int flags, mode_t mode, std::string_view source) {
    const std::string full = absolute(path);
    const std::string from = source.empty() ? std::string() : absolute(source);
    Entry claim;
    claim.path = full;
    claim.source = from;
    claim.claim = true;
    claim.claimed_ns = now_ns();
    claim.maker = static_cast<long>(::getpid());
    // An injected failure of a step fails the making, so a test meets each step as a refusal;
    // a record the system cannot write does not: such a file is only never swept.
    if (fault_point::hit()) {
        errno = EIO;
        return -1;
    }
    const bool claimed = write_ahead(claim);
    const bool refused = fault_point::hit();
    const int fd =
        refused ? -1
                : ::open(full.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        const int failed = refused ? EIO : errno;
        if (claimed) {
            take_back(claim);
        }
        errno = failed;
        return -1;
    }
    if (fault_point::hit()) {
        ::close(fd);
        ::unlink(full.c_str());
        take_back(claim);
        errno = EIO;
        return -1;
    }
    // Unnoted, a claimed file is still told for what it is.
    Identity id;
    if (identity_of_fd(fd, id)) {
        note_identity(full, from, id);
    }
    return fd;
}

int link_new(std::string_view existing, std::string_view path) {
    const std::string full = absolute(path);
    Identity id;
    if (fault_point::hit()) {
        return EIO;
    }
    if (!identity_of(std::string(existing), id)) {
        return errno;
    }
    // The second name is the existing file itself, so its entry is whole before the link is made.
    Entry entry;
    entry.path = full;
    entry.device = id.device;
    entry.inode = id.inode;
    entry.birth_ns = id.birth_ns;
    const bool noted = write_ahead(entry);
    const bool refused = fault_point::hit();
    if (refused || ::link(std::string(existing).c_str(), full.c_str()) != 0) {
        const int failed = refused ? EIO : errno;
        if (noted) {
            take_back(entry);
        }
        return failed;
    }
    return 0;
}

void set_source(std::string_view path, std::string_view source) {
    const std::string full = absolute(path);
    const Locked_Record record;
    if (record.get() < 0) {
        return;
    }
    std::vector<Entry> list = read_record(record.get());
    for (Entry& entry : list) {
        if (entry.path == full) {
            entry.source = absolute(source);
        }
    }
    write_record(record.get(), list);
}

void forget(std::string_view path) {
    const std::string full = absolute(path);
    const Locked_Record record;
    if (record.get() < 0) {
        return;
    }
    std::vector<Entry> list = read_record(record.get());
    const auto kept = std::remove_if(list.begin(), list.end(),
                                     [&full](const Entry& entry) { return entry.path == full; });
    if (kept != list.end()) {
        list.erase(kept, list.end());
        write_record(record.get(), list);
    }
}

std::vector<Entry> entries(std::string_view folder) {
    const std::string wanted = folder.empty() ? std::string() : absolute(folder);
    const Locked_Record record;
    if (record.get() < 0) {
        return {};
    }
    std::vector<Entry> list = read_record(record.get());
    bool changed = false;
    std::vector<Entry> kept;
    for (Entry& entry : list) {
        if (entry.claim && maker_gone(entry)) {
            // Made and not yet noted when its maker ended, or never made at all.
            Identity id;
            changed = true;
            if (!claimed_file(entry, id)) {
                continue;
            }
            entry.claim = false;
            entry.device = id.device;
            entry.inode = id.inode;
            entry.birth_ns = id.birth_ns;
        } else if (gone_or_other(entry)) {
            changed = true;
            continue;
        }
        kept.push_back(std::move(entry));
    }
    if (changed) {
        write_record(record.get(), kept);
    }
    // A claim in flight is its maker's alone.
    list.clear();
    for (Entry& entry : kept) {
        if (!entry.claim) {
            list.push_back(std::move(entry));
        }
    }
    if (!wanted.empty()) {
        list.erase(std::remove_if(
                       list.begin(), list.end(),
                       [&wanted](const Entry& entry) { return folder_part(entry.path) != wanted; }),
                   list.end());
    }
    return list;
}

bool still_made(const Entry& entry) {
    Identity id;
    return identity_of(entry.path, id) && same_identity(entry, id);
}

bool remove_leftover(const Entry& entry, std::string_view companion_suffix, bool at_any_age) {
    struct stat named {};
    if (!still_made(entry) || ::lstat(entry.path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid() ||
        (!at_any_age && ::time(nullptr) - named.st_mtime < leftover_min_age_s)) {
        return false;
    }
    const Unique_Fd file(::open(entry.path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino || !lock_whole(file.get(), opened)) {
        return false;
    }
    return unlink_made(entry, companion_suffix);
}

bool held(const Entry& entry) {
    const Unique_Fd file(
        ::open(entry.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return file.get() < 0 || ::fcntl(file.get(), F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
}

bool remove_made(const Entry& entry, std::string_view companion_suffix) {
    return still_made(entry) && unlink_made(entry, companion_suffix);
}

int sweep(std::string_view folder, std::string_view companion_suffix) {
    int removed = 0;
    for (const Entry& entry : entries(folder)) {
        // A working copy may hold a killed copy's unsaved work: the start offers that back.
        if (entry.source.empty()) {
            removed += remove_leftover(entry, companion_suffix) ? 1 : 0;
        }
    }
    return removed;
}

} // namespace made_files
