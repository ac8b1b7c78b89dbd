#include "model/Qx_File_Helpers.h"

#include "model/Qx_Status.h"
#include "platform/common/Ascii_Case.h"
#include "platform/common/Fault_Point.h"
#include "platform/common/File_Lock.h"
#include "platform/common/Made_Files.h"
#include "platform/common/Posix_Files.h"
#include "platform/common/Unique_Fd.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t copy_chunk_bytes = 30720;
constexpr std::size_t copy_chunk_floor = 2048;
constexpr int max_unique_names = 0x10000;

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

bool look_at_path(std::string_view path, posix_files::Facts& facts) {
    const std::string p(path);
    return !p.empty() && posix_files::look(p.c_str(), facts);
}

struct Hold {
    File_Lock lock;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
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
    hold.lock = File_Lock(posix_files::open_to_hold(path.c_str()));
    if (!hold.lock.is_open()) {
        return false;
    }
    posix_files::Facts opened;
    posix_files::Facts named;
    if (!hold.lock.take(file_lock::Kind::read, file_lock::byte_at(made_files::hold_offset)) ||
        !posix_files::look_at_open(hold.lock.fd(), opened) ||
        !posix_files::look_at_name(path.c_str(), named) || !posix_files::same_file(opened, named)) {
        return false;
    }
    hold.device = opened.device;
    hold.inode = opened.inode;
    holds()[path] = std::move(hold);
    return true;
}

// Lets go of the file held under path, if any, which is no longer this program's to remove: its
// name is gone or taken by another file first.
void release_hold(const std::string& path) {
    const auto at = holds().find(path);
    if (at != holds().end()) {
        holds().erase(at);
        made_files::forget(path);
    }
}

// Makes the file at path exclusively, recorded ahead as this program's (a working copy of source,
// when that is not empty), and holds it. 0; EEXIST when the name is taken; another errno when
// nothing can be made there or a leftover sweep took it between its making and the hold.
int make_held_file(const std::string& path, std::string_view source = {}) {
    Unique_Fd made(made_files::create_new(path, posix_files::write_only,
                                          posix_files::plain_create_mode, source));
    if (made.get() < 0) {
        return errno;
    }
    made.close(); // the hold opens a description of its own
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
        const long got = posix_files::read_some(source, buffer.get(), size);
        if (got < 0) {
            return 1;
        }
        if (got == 0) {
            return 0;
        }
        if (fault_point::hit() ||
            !posix_files::write_all(destination, buffer.get(), static_cast<std::size_t>(got))) {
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
        const long moved = posix_files::copy_range(destination, source, copy_chunk_bytes);
        if (moved == 0) {
            return 0;
        }
        if (moved < 0) {
            return first && posix_files::copy_range_unsupported(errno)
                       ? copy_through_buffer(destination, source)
                       : 1;
        }
    }
}

} // namespace

std::uint64_t file_size(std::string_view path) {
    posix_files::Facts facts;
    if (!look_at_path(path, facts) || facts.kind != posix_files::Kind::regular) {
        return 0;
    }
    return facts.size;
}

int file_exists(std::string_view path) {
    posix_files::Facts facts;
    return look_at_path(path, facts) && facts.kind == posix_files::Kind::regular ? 1 : 0;
}

int directory_exists(std::string_view path) {
    posix_files::Facts facts;
    return look_at_path(path, facts) && facts.kind == posix_files::Kind::folder ? 1 : 0;
}

int copy_file(std::string_view destination, std::string_view source) {
    int failures = 0;
    Unique_Fd in(posix_files::open_to_read(std::string(source).c_str()));
    if (in.get() < 0) {
        ++failures;
    }
    Unique_Fd out(
        fault_point::hit() ? -1 : posix_files::open_to_replace(std::string(destination).c_str()));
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
    const bool exists = posix_files::names_anything(target.c_str());
    std::string folder = exists ? target : folder_of(target);
    if (folder.empty()) {
        folder = ".";
    }
    if (exists ? posix_files::may_write(folder.c_str())
               : posix_files::may_make_in(folder.c_str())) {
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
    if (posix_files::rename_new(f.c_str(), t.c_str())) {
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
    if (posix_files::remove_name(p.c_str()) || errno == ENOENT) {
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
        if (posix_files::name_taken(name.c_str())) {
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
        if (posix_files::create_exclusive(name.c_str())) {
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
        if (!posix_files::name_taken(name.c_str())) {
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

// The file's print without its digest; false when nothing readable is there.
bool stat_print(const std::string& path, File_Print& print) {
    posix_files::Facts facts;
    if (!posix_files::look(path.c_str(), facts) || facts.kind != posix_files::Kind::regular) {
        return false;
    }
    print.exists = true;
    print.device = facts.device;
    print.inode = facts.inode;
    print.size = facts.size;
    print.modified_ns = facts.modified_ns;
    return true;
}

// A 64-bit digest of the bytes (FNV-1a): a change that keeps size and digest alike does not
// happen by chance.
bool digest_of(const std::string& path, std::uint64_t& digest) {
    Unique_Fd file(posix_files::open_to_read(path.c_str()));
    if (file.get() < 0) {
        return false;
    }
    std::uint64_t hash = digest_basis;
    std::vector<unsigned char> chunk(copy_chunk_bytes);
    for (;;) {
        const long got = posix_files::read_some(file.get(), chunk.data(), chunk.size());
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        for (long i = 0; i < got; ++i) {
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
    return ascii::equal(a, b);
}

std::string file_saved_over(std::string_view path) {
    std::string named(path);
    posix_files::Facts facts;
    if (!posix_files::look(named.c_str(), facts)) {
        // Nothing there, or a dangling link: the name itself gets the new file. Anything else
        // that keeps the name from being looked at shows when the save writes there.
        return named;
    }
    if (facts.kind != posix_files::Kind::regular) {
        return {};
    }
    posix_files::Facts link;
    if (!posix_files::look_at_name(named.c_str(), link) || link.kind != posix_files::Kind::link) {
        return named;
    }
    return posix_files::real_path(named.c_str());
}

namespace {

// Forces a file's bytes to the disk; false when that fails.
bool sync_file(const std::string& path) {
    if (fault_point::hit()) {
        return false;
    }
    return posix_files::sync_path(path.c_str());
}

// Renames from onto to, replacing what is there in one step; the hold on from ends with it.
bool rename_over(const std::string& from, const std::string& to) {
    if (fault_point::hit()) {
        return false;
    }
    // A rename between two names of one file leaves both: the backup of a save killed just
    // after it made the backup is the target itself, which the next backup's second name is too.
    posix_files::Facts moved;
    posix_files::Facts replaced;
    const bool same_file = posix_files::look(from.c_str(), moved) &&
                           posix_files::look(to.c_str(), replaced) &&
                           posix_files::same_file(moved, replaced);
    if (!(same_file ? posix_files::remove_name(from.c_str())
                    : posix_files::rename_onto(from.c_str(), to.c_str()))) {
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
        if (posix_files::name_taken(name.c_str())) {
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
    posix_files::Facts replaced;
    const bool had_target =
        posix_files::look(goal.c_str(), replaced) && replaced.kind == posix_files::Kind::regular;
    // The replaced file's permissions go over to its successor.
    if (had_target) {
        posix_files::set_permissions(copy.c_str(), replaced.permissions);
    }
    const std::string backup = backup_path_for(goal);
    // A target that is itself named as its backup is only replaced.
    const bool backing_up = make_backup && had_target && backup != goal;
    const bool had_backup = posix_files::name_taken(backup.c_str());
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
        posix_files::remove_name(backup.c_str());
    }
    return fail();
}
