/*
 * Keeps byte blocks as streams in a compound file and lets callers change them without touching
 * the file they named. Opening checks that file, copies it to a temporary working copy and lists
 * an entry that later calls find by handle. Record writes go to the working copy's stream first
 * and then to the entry's cache, so a cached record follows a write that succeeded. Saving commits
 * the working copy, copies it next to the target and puts that copy in the target's place. Closing
 * throws the working copy away, so whatever was not saved before is lost.
 */
#include "model/Db_If_OLE.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Status.h"
#include "model/W_THash.h"
#include "platform/storage/IStorage.h"
#include "platform/storage/IStream.h"

#include <array>
#include <cerrno>
#include <climits>
#include <memory>
#include <new>

namespace {

// STGM_CONVERT lets the call accept a file that already exists, which open_file needs when it is
// given an empty one.
constexpr std::uint32_t create_file_flags = STGM_CONVERT | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr std::uint32_t check_open_flags = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READ;
// Without STGM_TRANSACTED the working copy is in direct mode and has no revert, so save_file_as
// undoes its count by writing the old value again.
constexpr std::uint32_t working_flags = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr std::uint32_t check_target_flags = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
// STGM_CREATE replaces a stream of the same name, so one call serves both new and existing
// streams.
constexpr std::uint32_t create_stream_flags = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr std::uint32_t open_stream_flags = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

constexpr std::string_view record_stream_prefix = "W_";
constexpr std::size_t save_count_size = 4;

// The longest name, for key 4294967295, has 12 characters, well within the 31 a compound file
// allows.
std::string record_stream_name(std::uint32_t key) {
    return std::string(record_stream_prefix) + std::to_string(key);
}

} // namespace

// A record's bytes as last read or written successfully. The hash finds its key through key_of, so
// key must be set before the insert and stay unchanged while the record is in the table.
struct Db_If_OLE::Memory_Record {
    std::uint32_t key = 0;
    std::vector<std::uint8_t> data;

    static std::uint32_t key_of(const Memory_Record* record) { return record->key; }
};

struct Db_If_OLE::Database_Struct {
    int handle = 0;
    int partner_handle = 0; // not used by this store
    int save_count = 0;
    int mode = 0;
    std::unique_ptr<IStorage> storage; // the working copy, kept open
    // The file the handle stands for. save_file_as compares its target with this and moves it when
    // saving under another path.
    std::string file_path;
    std::string working_path;
    Db_File_Spec file_spec;
    W_THash<Memory_Record> cache{cache_bucket_count, &Memory_Record::key_of};

    // Lets the working copy go and deletes it.
    void discard_working_copy() {
        // The storage holds the file open exclusively, so it has to go before the file can be
        // deleted.
        if (storage) {
            storage->Release();
            storage.reset();
        }
        if (!working_path.empty()) {
            remove_file(working_path);
        }
    }
};

Db_If_OLE::Db_If_OLE(Qx_Status& out_code) {
    out_code = Qx_Status::no_error;
}

// Files still open are dropped without a save; only their working copies are cleaned up.
Db_If_OLE::~Db_If_OLE() {
    W_TList_Iterator<Database_Struct> files(open_files_);
    while (Database_Struct* file = files.next_item()) {
        file->discard_working_copy();
    }
}

// Answers null for an unknown handle, which the callers test. The pointer is good until close_file
// deletes the entry.
Db_If_OLE::Database_Struct* Db_If_OLE::find_file(int handle) const {
    return open_files_.find_first_if(
        [handle](const Database_Struct* file) { return file->handle == handle; });
}

std::string Db_If_OLE::working_path(int handle) const {
    const Database_Struct* file = find_file(handle);
    return file == nullptr ? std::string() : file->working_path;
}

Qx_Status Db_If_OLE::create_file(std::string_view path, const Db_File_Spec& /*file_spec*/) {
    std::unique_ptr<IStorage> storage;
    const HRESULT result = StgCreateDocfile(path, create_file_flags, storage);
    return status_of_storage(result);
}

// out_handle is set before the later steps can fail, so a caller must go by the returned status
// and not by the handle.
Qx_Status Db_If_OLE::open_file(std::string_view path, const Db_File_Spec& file_spec,
                               int& out_handle, int mode) {
    // A file of size 0 is turned into an empty compound file on the spot, the one case where the
    // named file is written before a save.
    if (file_size(path) != 0) {
        if (StgIsStorageFile(path) != S_OK) {
            return Qx_Status::not_project_file;
        }
    } else if (const Qx_Status code = create_file(path, file_spec); !succeeded(code)) {
        return code;
    }
    std::unique_ptr<Database_Struct> file(new (std::nothrow) Database_Struct);
    if (!file) {
        return Qx_Status::out_of_memory;
    }
    file->handle = next_handle();
    out_handle = file->handle;
    file->file_spec = file_spec;
    file->mode = mode;
    file->file_path = std::string(path);
    file->working_path = make_temp_file_name();
    if (file->working_path.empty()) {
        return Qx_Status::disk_full;
    }
    {
        // This open only proves that the file can be had. Its scope ends before the copy, so the
        // exclusive hold does not stand in the way of reading the file.
        std::unique_ptr<IStorage> check;
        const HRESULT result = StgOpenStorage(path, check_open_flags, check);
        if (FAILED(result)) {
            file->discard_working_copy();
            return status_of_storage(result);
        }
    }
    // A working copy that is not whole would lose records at the next save.
    if (copy_file(file->working_path, path) != 0) {
        file->discard_working_copy();
        return Qx_Status::disk_full;
    }
    const HRESULT result = StgOpenStorage(file->working_path, working_flags, file->storage);
    if (FAILED(result)) {
        file->discard_working_copy();
        return status_of_storage(result);
    }
    // The list reports a failed insert only through its count: with two files open before, a count
    // still at two means the entry was not taken. Until it is taken, the unique_ptr owns the entry
    // and frees it on return.
    const int listed = open_files_.count();
    Database_Struct* opened = file.get();
    open_files_.insert_at(opened, 0);
    if (open_files_.count() == listed) {
        file->discard_working_copy();
        return Qx_Status::out_of_memory;
    }
    (void)file.release();
    // The count is optional. A new file has no such stream yet, so a failed read leaves save_count
    // at 0 and the open still succeeds.
    Qx_Status code = Qx_Status::no_error;
    int length = 0;
    const std::vector<std::uint8_t> stored =
        read_stream(opened->handle, internal_stream_name, code, length);
    if (succeeded(code) && stored.size() >= save_count_size) {
        // Lowest byte first: 2C 01 00 00 gives 44 + 256 = 300. The bytes are widened to unsigned
        // before the shift, so a top byte of 128 or more does not overflow an int.
        opened->save_count = static_cast<int>(static_cast<std::uint32_t>(stored[0]) |
                                              static_cast<std::uint32_t>(stored[1]) << 8 |
                                              static_cast<std::uint32_t>(stored[2]) << 16 |
                                              static_cast<std::uint32_t>(stored[3]) << 24);
    }
    return Qx_Status::no_error;
}

// Writes the byte order open_file reads, so 300 becomes 2C 01 00 00. Replacing the stream also
// covers the first save, when there is none yet.
void Db_If_OLE::write_save_count(Database_Struct& file) {
    const auto count = static_cast<std::uint32_t>(file.save_count);
    const std::array<std::uint8_t, save_count_size> bytes = {
        static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
        static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
    put_stream(file, internal_stream_name, bytes, Stream_Open::replace);
}

Qx_Status Db_If_OLE::save_file_as(std::string_view path, int handle, bool make_backup,
                                  int /*mode*/) {
    Database_Struct* file = find_file(handle);
    if (file == nullptr || !file->storage) {
        return Qx_Status::not_project_file;
    }
    // A target that may not be written, held by another program, or one that is no compound
    // file, is refused before anything changes.
    if (const Qx_Status refused = write_refusal(path); !succeeded(refused)) {
        return refused;
    }
    // The handle's own file and an empty target skip this check. Only database_locked stops the
    // save here; other results of the open let it go on. The check storage is let go before the
    // target is replaced.
    if (!same_path(path, file->file_path) && file_size(path) != 0) {
        std::unique_ptr<IStorage> check;
        if (status_of_storage(StgOpenStorage(path, check_target_flags, check)) ==
            Qx_Status::database_locked) {
            return Qx_Status::database_locked;
        }
    }
    // The working copy stays open: committing it puts every write in its file, so there is
    // no reopen that could fail and leave the records out of reach.
    ++file->save_count;
    write_save_count(*file);
    const HRESULT committed = file->storage->Commit(STGC_DEFAULT);
    // A failed commit must not count as a save: a count raised from 4 to 5 goes back to 4 in
    // memory and in the stream, so the next attempt writes 5 again. Emptying the cache makes later
    // reads ask the storage.
    if (FAILED(committed)) {
        --file->save_count;
        write_save_count(*file);
        file->cache.clear();
        return status_of_storage(committed);
    }
    Qx_Status result = Qx_Status::no_error;
    // The copy is completed under its own name in the target's folder first, so a full disk spoils
    // only that copy and leaves the target as it was.
    const std::string copy = make_save_copy_name(folder_of(path));
    if (copy.empty()) {
        result = write_failure_status(errno);
    } else if (copy_file(copy, file->working_path) != 0) {
        // The status is taken from errno before remove_file, which could overwrite it.
        result = write_failure_status(errno);
        remove_file(copy);
    } else {
        result = replace_file_with(copy, path, make_backup);
        if (!same_path(path, file->file_path)) {
            file->file_path = std::string(path);
        }
    }
    file->cache.clear();
    return result;
}

Qx_Status Db_If_OLE::close_file(int handle) {
    Database_Struct* file = find_file(handle);
    if (file == nullptr || !file->storage) {
        return Qx_Status::not_project_file;
    }
    // The entry leaves the list before it is deleted, so find_file cannot come upon a freed one.
    open_files_.remove_first_if([file](const Database_Struct* item) { return item == file; });
    file->discard_working_copy();
    delete file;
    return Qx_Status::no_error;
}

// remove takes out one record per call and leaves its deletion to this loop, which runs until no
// record of the key is left.
void Db_If_OLE::forget_record(Database_Struct& file, std::uint32_t key) {
    while (Memory_Record* stale = file.cache.remove(key)) {
        delete stale;
    }
}

// The old record goes first even when the new one is too long to keep; otherwise a record growing
// from 1024 to 1025 bytes would still be read in its old form. Failing to cache is no error,
// because the next read goes to the storage.
void Db_If_OLE::remember_record(Database_Struct& file, std::uint32_t key,
                                std::span<const std::uint8_t> data) {
    forget_record(file, key);
    if (data.size() > static_cast<std::size_t>(max_cached_length)) {
        return;
    }
    auto* record = new (std::nothrow) Memory_Record;
    if (record == nullptr) {
        return;
    }
    record->key = key;
    record->data.assign(data.begin(), data.end());
    file.cache.insert(record);
    // The insert is verified by looking the key up. No older record of the key can be found here,
    // since forget_record has just removed them.
    if (file.cache.find(key) != record) {
        delete record; // the bucket could not take it
    }
}

// Looking in the cache before testing for key 0 is harmless, because no path remembers a record
// under key 0. For an unknown handle or key 0 out_length is left as it was, so out_code has to be
// read first.
std::vector<std::uint8_t> Db_If_OLE::read_record(int handle, std::uint32_t key, Qx_Status& out_code,
                                                 int& out_length) {
    out_code = Qx_Status::no_error;
    Database_Struct* file = find_file(handle);
    if (file != nullptr) {
        if (const Memory_Record* cached = file->cache.find(key)) {
            out_length = static_cast<int>(cached->data.size());
            return cached->data;
        }
    }
    if (file == nullptr || key == 0) {
        out_code = Qx_Status::not_project_file;
        return {};
    }
    std::vector<std::uint8_t> data =
        read_stream(handle, record_stream_name(key), out_code, out_length);
    if (succeeded(out_code)) {
        remember_record(*file, key, data);
    }
    return data;
}

// With existing, a missing stream is an error; replace starts from a fresh stream; existing_or_new
// creates one only after the open has failed. Writing 10 bytes over an existing 25 leaves 25 until
// SetSize cuts the stream to 10.
HRESULT Db_If_OLE::put_stream(Database_Struct& file, std::string_view name,
                              std::span<const std::uint8_t> data, Stream_Open how) {
    std::unique_ptr<IStream> stream;
    HRESULT result = STG_E_FILENOTFOUND;
    if (how != Stream_Open::replace) {
        result = file.storage->OpenStream(name, open_stream_flags, stream);
    }
    if (how == Stream_Open::replace || (how == Stream_Open::existing_or_new && FAILED(result))) {
        result = file.storage->CreateStream(name, create_stream_flags, stream);
    }
    if (FAILED(result)) {
        return result;
    }
    std::size_t written = 0;
    result = stream->Write(data, written);
    if (SUCCEEDED(result)) {
        // A shorter block must not leave the end of the longer one before it.
        result = stream->SetSize(data.size());
    }
    return result;
}

// A record already stored under the key is replaced without an error.
Qx_Status Db_If_OLE::insert_record(int handle, std::span<const std::uint8_t> data,
                                   std::uint32_t key) {
    Database_Struct* file = find_file(handle);
    if (file == nullptr) {
        return Qx_Status::not_project_file;
    }
    if (key == 0 || !file->storage) {
        return Qx_Status::record_mismatch;
    }
    const Qx_Status code =
        status_of_storage(put_stream(*file, record_stream_name(key), data, Stream_Open::replace));
    if (succeeded(code)) {
        remember_record(*file, key, data);
    } else {
        // After a failed write the stream may no longer match the cached bytes, so the next read
        // has to fetch it again.
        forget_record(*file, key);
    }
    return code;
}

// Does not create a missing record, and write_record relies on that failure to turn to
// insert_record.
Qx_Status Db_If_OLE::update_record(int handle, std::span<const std::uint8_t> data,
                                   std::uint32_t key) {
    Database_Struct* file = find_file(handle);
    if (file == nullptr) {
        return Qx_Status::not_project_file;
    }
    if (key == 0 || !file->storage) {
        return Qx_Status::record_mismatch;
    }
    const Qx_Status code =
        status_of_storage(put_stream(*file, record_stream_name(key), data, Stream_Open::existing));
    if (succeeded(code)) {
        remember_record(*file, key, data);
    } else {
        forget_record(*file, key);
    }
    return code;
}

Qx_Status Db_If_OLE::delete_record(int handle, std::uint32_t key) {
    Database_Struct* file = find_file(handle);
    if (file == nullptr) {
        return Qx_Status::not_project_file;
    }
    if (key == 0 || !file->storage) {
        return Qx_Status::record_mismatch;
    }
    const Qx_Status code =
        status_of_storage(file->storage->DestroyElement(record_stream_name(key)));
    // The cached record goes even when the delete failed, so a later read shows what the storage
    // really holds.
    forget_record(*file, key);
    return code;
}

// Any failed update leads to the insert, not just a missing stream, and the caller then sees the
// insert's status. An unknown handle is thus refused twice with the same answer.
Qx_Status Db_If_OLE::write_record(int handle, std::span<const std::uint8_t> data,
                                  std::uint32_t key) {
    const Qx_Status code = update_record(handle, data, key);
    if (succeeded(code)) {
        return code;
    }
    return insert_record(handle, data, key);
}

// Because the cache is bypassed, a record's own stream name such as W_7 must not be passed here:
// read_record could go on answering the old cached bytes.
Qx_Status Db_If_OLE::write_stream(int handle, std::span<const std::uint8_t> data,
                                  std::string_view name) {
    Database_Struct* file = find_file(handle);
    if (file == nullptr) {
        return Qx_Status::not_project_file;
    }
    if (!file->storage || name.empty()) {
        return Qx_Status::record_mismatch;
    }
    return status_of_storage(put_stream(*file, name, data, Stream_Open::existing_or_new));
}

std::vector<std::uint8_t> Db_If_OLE::read_stream(int handle, std::string_view name,
                                                 Qx_Status& out_code, int& out_length) {
    out_code = Qx_Status::no_error;
    out_length = 0;
    Database_Struct* file = find_file(handle);
    if (file == nullptr || !file->storage || name.empty()) {
        out_code = Qx_Status::not_project_file;
        return {};
    }
    std::unique_ptr<IStream> stream;
    HRESULT result = file->storage->OpenStream(name, open_stream_flags, stream);
    STATSTG stat;
    if (SUCCEEDED(result)) {
        // STATFLAG_NONAME leaves the name out of the answer, so there is no name string to free
        // afterwards.
        result = stream->Stat(stat, STATFLAG_NONAME);
    }
    if (FAILED(result)) {
        out_code = status_of_storage(result);
        return {};
    }
    // The length is handed back as an int.
    if (stat.cbSize == 0 || stat.cbSize > static_cast<std::uint64_t>(INT_MAX)) {
        out_code = Qx_Status::out_of_memory;
        return {};
    }
    std::vector<std::uint8_t> data(static_cast<std::size_t>(stat.cbSize));
    std::size_t got = 0;
    result = stream->Read(data, got);
    if (FAILED(result)) {
        out_code = status_of_storage(result);
        return {};
    }
    // The read may deliver fewer bytes than Stat announced; the vector is cut to match out_length.
    data.resize(got);
    out_length = static_cast<int>(got);
    return data;
}
