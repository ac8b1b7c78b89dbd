/*
 * Gives structured storage calls over a compound file that is held in memory as a tree of
 * elements. Opening or creating locks the file and builds the tree; streams then work on elements
 * of that tree through a Storage_State they share with the storage. Changes reach the disk when
 * write_back builds a whole new image and renames it over the old file, from Commit or, outside
 * transacted mode, from Release. The open descriptor carries the sharing lock for as long as the
 * storage lives. After Release the state is marked reverted and further operations are refused.
 */
#include "platform/storage/IStorage.h"

#include "platform/common/Fault_Point.h"
#include "platform/common/Made_Files.h"
#include "platform/storage/IStream.h"
#include "platform/storage/Storage_Element.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// The sharing lock covers one byte far beyond the data of any compound file the stand-in
// writes, so it never interferes with reading or writing the file itself.
constexpr off_t lock_offset = 0x7FFFFFF0;
constexpr std::uint32_t access_mask = 0x3;
constexpr std::uint32_t share_mask = 0x70;
// The largest file read into memory: what the format's 512-byte sectors can address.
constexpr std::uint64_t max_file_size = 0x7FFFFFFF;
constexpr const char* converted_stream_name = "CONTENTS";
constexpr int replacement_tries = 100;

// Must run before another system call can change errno. Errors not listed, EEXIST among them,
// become the caller's fallback.
HRESULT from_errno(int error, HRESULT fallback) {
    switch (error) {
    case ENOENT:
        return STG_E_FILENOTFOUND;
    case ENOTDIR:
        return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return STG_E_ACCESSDENIED;
    case EMFILE:
    case ENFILE:
        return STG_E_TOOMANYOPENFILES;
    case ENOMEM:
        return STG_E_INSUFFICIENTMEMORY;
    case ENOSPC:
    case EDQUOT:
        return STG_E_MEDIUMFULL;
    default:
        return fallback;
    }
}

bool wants_write(std::uint32_t mode) {
    const std::uint32_t access = mode & access_mask;
    return access == STGM_WRITE || access == STGM_READWRITE;
}

// Exclusive sharing takes a write lock, which conflicts with any other lock; the other share modes
// take a read lock, which several holders can have at once.
short lock_type_for(std::uint32_t mode) {
    return (mode & share_mask) == STGM_SHARE_EXCLUSIVE ? F_WRLCK : F_RDLCK;
}

// Takes the sharing lock on the open file; STG_E_ACCESSDENIED when another holder conflicts.
HRESULT take_lock(int fd, short type) {
    // The empty braces matter: open file description locks require l_pid to be 0.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = lock_offset;
    lock.l_len = 1;
    // This kind of lock belongs to the open file description, not to the process. Two opens within
    // one program therefore conflict as two programs would, and closing some other descriptor of
    // the file does not drop it. The call does not wait for a holder to finish.
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) {
        return S_OK;
    }
    return errno == EAGAIN ? STG_E_ACCESSDENIED : from_errno(errno, STG_E_LOCKVIOLATION);
}

// The file a path leads to: a symbolic link is followed so that writing back replaces its
// target, not the link.
std::string resolved_path(std::string_view path) {
    std::string named(path);
    struct stat info {};
    // A path that does not exist yet is returned as given, so that a new file can be created
    // there.
    if (lstat(named.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return named;
    }
    std::array<char, PATH_MAX> target{};
    if (realpath(named.c_str(), target.data()) == nullptr) {
        return named;
    }
    return std::string(target.data());
}

// Keeps the slash, so a file name can be appended directly: "/a/b.dat" gives "/a/". A bare name
// gives an empty string, which means the current folder.
std::string folder_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

HRESULT read_whole_file(int fd, std::vector<std::uint8_t>& out) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return STG_E_READFAULT;
    }
    // Folders, pipes and devices are refused here, since their st_size does not tell how much
    // there is to read.
    if (!S_ISREG(info.st_mode)) {
        return STG_E_ACCESSDENIED;
    }
    if (static_cast<std::uint64_t>(info.st_size) > max_file_size) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got =
            pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes before the expected size means that the file has shrunk since fstat, and a
        // partial image must not be parsed.
        if (got <= 0) {
            return STG_E_READFAULT;
        }
        done += static_cast<std::size_t>(got);
    }
    return S_OK;
}

// A write may take fewer bytes than offered, so the loop goes on from what was accepted, and an
// interrupted call is repeated. The fault point comes before each write, so a failure can also
// strike between two pieces.
HRESULT write_all(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (fault_point::hit()) {
            return STG_E_WRITEFAULT;
        }
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return from_errno(errno, STG_E_WRITEFAULT);
        }
        done += static_cast<std::size_t>(put);
    }
    return S_OK;
}

// A new file "Qx_" + six random letters and digits + ".TMP" in folder, named ahead in the record
// of made files and made exclusively for reading and writing; its descriptor and path, or -1.
int make_replacement(const std::string& folder, std::string& path) {
    for (int attempt = 0; attempt < replacement_tries; ++attempt) {
        path = folder + "Qx_" + made_files::random_letters() + ".TMP";
        const int fd = made_files::create_new(path, O_RDWR, 0600);
        // Only a name already taken is worth another try; any other error would come back with the
        // next name too, so it goes to the caller with errno intact.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Fills a new replacement file: the old file's permissions, the holder's lock (so the lock
// moves with the file when it is renamed into place), the bytes, then a flush.
HRESULT fill_replacement(int fd, mode_t permissions, short lock_type,
                         const std::vector<std::uint8_t>& bytes) {
    // The replacement is created with mode 0600, so until this call only its owner can open it.
    if (fchmod(fd, permissions) != 0) {
        return from_errno(errno, STG_E_WRITEFAULT);
    }
    HRESULT hr = take_lock(fd, lock_type);
    if (FAILED(hr)) {
        return hr;
    }
    hr = write_all(fd, bytes);
    if (FAILED(hr)) {
        return hr;
    }
    if (fault_point::hit()) {
        return STG_E_WRITEFAULT;
    }
    // The flush has to come before the rename in write_back. Otherwise a crash could leave the
    // file's name pointing at data that never reached the disk.
    if (fsync(fd) != 0) {
        return from_errno(errno, STG_E_WRITEFAULT);
    }
    return S_OK;
}

bool is_open_stream(const Storage_Element& element) {
    return !element.is_storage && element.stream_open;
}

} // namespace

// Takes ownership of fd, which is closed by abandon or exchanged by write_back. The lock itself is
// taken by the caller afterwards.
IStorage::IStorage(std::string path, int fd, std::uint32_t mode, short lock_type)
    : path_(std::move(path)), fd_(fd), mode_(mode), lock_type_(lock_type),
      state_(std::make_shared<Storage_State>()) {
    state_->writable = wants_write(mode);
}

// The result is lost here, so a caller who needs to know whether the last changes were saved calls
// Release first.
IStorage::~IStorage() {
    Release();
}

// Replaces the file as a whole instead of changing it in place. The image is built and written to
// a temporary file beside the target, and the rename is the single step that makes it visible. A
// failure before that leaves the old file, its descriptor and its lock as they were, and dirty
// stays set so that a later Commit can try again.
HRESULT IStorage::write_back() {
    std::vector<std::uint8_t> bytes;
    HRESULT hr = build_compound_file(state_->root, bytes);
    if (FAILED(hr)) {
        return hr;
    }
    struct stat info {};
    if (fstat(fd_, &info) != 0) {
        return from_errno(errno, STG_E_WRITEFAULT);
    }
    if (fault_point::hit()) {
        return STG_E_WRITEFAULT;
    }
    std::string temp;
    // The temporary file goes into the target's own folder because rename cannot move a file
    // between file systems.
    const int temp_fd = make_replacement(folder_part(path_), temp);
    if (temp_fd < 0) {
        return from_errno(errno, STG_E_WRITEFAULT);
    }
    // The permission bits come from the open descriptor, so the new file keeps the mode of the one
    // it replaces.
    hr = fill_replacement(temp_fd, info.st_mode & 07777, lock_type_, bytes);
    if (SUCCEEDED(hr) && fault_point::hit()) {
        hr = STG_E_WRITEFAULT;
    }
    if (SUCCEEDED(hr) && rename(temp.c_str(), path_.c_str()) != 0) {
        hr = from_errno(errno, STG_E_WRITEFAULT);
    }
    if (FAILED(hr)) {
        close(temp_fd);
        unlink(temp.c_str());
    }
    // Removed, or the file itself under its own name now: no longer a file of the program's.
    made_files::forget(temp);
    if (FAILED(hr)) {
        return hr;
    }
    // The old descriptor is closed only now, when the new file already holds its own lock under
    // the same name. From here on fd_ refers to the new file.
    close(fd_);
    fd_ = temp_fd;
    state_->dirty = false;
    return S_OK;
}

// Ends the storage without saving. Closing the descriptor also releases the lock, and the flag is
// seen by streams still open because they share the state. Calling it twice does no harm, since
// fd_ is then -1.
void IStorage::abandon() {
    state_->reverted = true;
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

HRESULT IStorage::Release() {
    if (state_->reverted) {
        return S_OK;
    }
    HRESULT hr = S_OK;
    // In transacted mode changes that were not committed are dropped here.
    if (state_->writable && state_->dirty && (mode_ & STGM_TRANSACTED) == 0) {
        hr = write_back();
    }
    // Runs even after a failed write_back, so the returned code is the only notice that the
    // changes were not saved.
    abandon();
    return hr;
}

// Writes whether or not the storage is transacted, and does nothing when there are no changes or
// the storage is read-only.
HRESULT IStorage::Commit(std::uint32_t /*flags*/) {
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    if (!state_->writable || !state_->dirty) {
        return S_OK;
    }
    return write_back();
}

HRESULT IStorage::CreateStream(std::string_view name, std::uint32_t mode,
                               std::unique_ptr<IStream>& out) {
    out.reset();
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    const HRESULT hr = check_element_name(name);
    if (FAILED(hr)) {
        return hr;
    }
    if ((mode & share_mask) != STGM_SHARE_EXCLUSIVE) {
        return STG_E_INVALIDFLAG;
    }
    if (!state_->writable || !wants_write(mode)) {
        return STG_E_ACCESSDENIED;
    }
    auto& children = state_->root.children;
    std::string key(name);
    const auto existing = children.find(key);
    if (existing != children.end()) {
        if ((mode & STGM_CREATE) == 0) {
            return STG_E_FILEALREADYEXISTS;
        }
        // With STGM_CREATE an existing element of that name gives way, and a nested storage goes
        // with its contents. Only a stream that is still open blocks this.
        if (is_open_stream(*existing->second)) {
            return STG_E_ACCESSDENIED;
        }
        children.erase(existing);
    }
    auto element = std::make_shared<Storage_Element>();
    // The tree keeps its own reference to the element, so the bytes outlive the IStream that is
    // handed out.
    children[key] = element;
    state_->dirty = true;
    out = std::make_unique<IStream>(state_, std::move(element), std::move(key), true);
    return S_OK;
}

HRESULT IStorage::OpenStream(std::string_view name, std::uint32_t mode,
                             std::unique_ptr<IStream>& out) {
    out.reset();
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    const HRESULT hr = check_element_name(name);
    if (FAILED(hr)) {
        return hr;
    }
    if ((mode & share_mask) != STGM_SHARE_EXCLUSIVE) {
        return STG_E_INVALIDFLAG;
    }
    const auto found = state_->root.children.find(std::string(name));
    // A nested storage of that name is answered as not found, because it cannot be opened as a
    // stream.
    if (found == state_->root.children.end() || found->second->is_storage) {
        return STG_E_FILENOTFOUND;
    }
    // A stream can be open once at a time, even for reading, in keeping with the exclusive sharing
    // demanded above. Writing also needs a writable storage.
    if (found->second->stream_open || (wants_write(mode) && !state_->writable)) {
        return STG_E_ACCESSDENIED;
    }
    out = std::make_unique<IStream>(state_, found->second, found->first, wants_write(mode));
    return S_OK;
}

HRESULT IStorage::DestroyElement(std::string_view name) {
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    if (!state_->writable) {
        return STG_E_ACCESSDENIED;
    }
    const auto found = state_->root.children.find(std::string(name));
    if (found == state_->root.children.end()) {
        return STG_E_FILENOTFOUND;
    }
    if (is_open_stream(*found->second)) {
        return STG_E_ACCESSDENIED;
    }
    // Removing a nested storage takes everything below it along. The file on disk changes only
    // with the next write_back.
    state_->root.children.erase(found);
    state_->dirty = true;
    return S_OK;
}

HRESULT IStorage::EnumElements(std::vector<STATSTG>& out) const {
    out.clear();
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    for (const auto& [name, element] : state_->root.children) {
        STATSTG entry;
        entry.name = name;
        entry.type = element->is_storage ? STGTY_STORAGE : STGTY_STREAM;
        // The size is that of the bytes in memory, which may differ from the file until changes
        // are written; a nested storage reports 0.
        entry.cbSize = element->is_storage ? 0 : element->bytes.size();
        out.push_back(std::move(entry));
    }
    return S_OK;
}

// Creates the file, or with STGM_CREATE or STGM_CONVERT takes over an existing one, and writes a
// complete compound file before returning, even in transacted mode. Replacing starts from an empty
// tree; converting first puts the old bytes into the stream "CONTENTS" and answers
// STG_S_CONVERTED. Converting a path where no file exists simply creates one and answers S_OK.
HRESULT StgCreateDocfile(std::string_view path, std::uint32_t mode,
                         std::unique_ptr<IStorage>& out) {
    out.reset();
    const bool replace = (mode & STGM_CREATE) != 0;
    const bool convert = (mode & STGM_CONVERT) != 0;
    if (!wants_write(mode) || (replace && convert)) {
        return STG_E_INVALIDFLAG;
    }
    const std::string target = resolved_path(path);
    bool created = true;
    // O_EXCL tells for certain whether this call made the file, which decides below whether a
    // failure may delete it.
    int fd = open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        if (!replace && !convert) {
            return STG_E_FILEALREADYEXISTS;
        }
        created = false;
        // Opened without O_TRUNC, so the old contents stay until write_back renames the new file
        // into place.
        fd = open(target.c_str(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0) {
        return from_errno(errno, STG_E_ACCESSDENIED);
    }
    const short lock_type = lock_type_for(mode);
    std::unique_ptr<IStorage> storage(new IStorage(target, fd, mode, lock_type));
    HRESULT hr = take_lock(fd, lock_type);
    HRESULT success = S_OK;
    if (SUCCEEDED(hr) && convert && !created) {
        auto contents = std::make_shared<Storage_Element>();
        // The old bytes are read after the lock is taken and before write_back replaces the file.
        hr = read_whole_file(fd, contents->bytes);
        storage->state_->root.children[converted_stream_name] = std::move(contents);
        success = STG_S_CONVERTED;
    }
    if (SUCCEEDED(hr)) {
        storage->state_->dirty = true;
        hr = storage->write_back();
    }
    if (FAILED(hr)) {
        // Needed before the pointer goes out of scope: the tree may be marked dirty, and the
        // destructor's Release would otherwise try to write the file once more.
        storage->abandon();
        if (created) {
            unlink(target.c_str());
        }
        return hr;
    }
    out = std::move(storage);
    return success;
}

HRESULT StgOpenStorage(std::string_view path, std::uint32_t mode, std::unique_ptr<IStorage>& out) {
    out.reset();
    const std::string target = resolved_path(path);
    const bool write = wants_write(mode);
    short lock_type = lock_type_for(mode);
    // A write lock needs a descriptor open for writing; a file that cannot be written is
    // still held against writers by a read lock when it is only to be read.
    int fd = open(target.c_str(), (write || lock_type == F_WRLCK ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    // Only a storage opened for reading falls back like this. The lock type has to change along
    // with the open mode, because a write lock on a read-only descriptor is refused.
    if (fd < 0 && !write && errno == EACCES) {
        lock_type = F_RDLCK;
        fd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        return from_errno(errno, STG_E_ACCESSDENIED);
    }
    std::unique_ptr<IStorage> storage(new IStorage(target, fd, mode, lock_type));
    HRESULT hr = take_lock(fd, lock_type);
    std::vector<std::uint8_t> bytes;
    // The lock comes first, so the file is not read while a conflicting holder has it.
    if (SUCCEEDED(hr)) {
        hr = read_whole_file(fd, bytes);
    }
    if (SUCCEEDED(hr)) {
        hr = load_compound_file(bytes, storage->state_->root);
    }
    if (FAILED(hr)) {
        storage->abandon();
        return hr;
    }
    out = std::move(storage);
    return S_OK;
}

// Looks at no more than the first 8 bytes and takes no lock, so it also works on a file that is
// held open elsewhere. S_FALSE counts as success for SUCCEEDED, so callers have to compare with
// S_OK.
HRESULT StgIsStorageFile(std::string_view path) {
    const std::string target(path);
    const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return from_errno(errno, STG_E_ACCESSDENIED);
    }
    std::array<std::uint8_t, 8> head{};
    const ssize_t got = pread(fd, head.data(), head.size(), 0);
    close(fd);
    if (got < 0) {
        return STG_E_READFAULT;
    }
    // A file shorter than 8 bytes passes on just the bytes it has, and an empty one an empty span.
    return has_compound_file_signature(std::span(head.data(), static_cast<std::size_t>(got)))
               ? S_OK
               : S_FALSE;
}
