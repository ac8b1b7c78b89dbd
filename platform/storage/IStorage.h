#pragma once

#include "platform/common/File_Lock.h"
#include "platform/storage/Stg_Codes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IStream;
struct Storage_State;

// The root storage of a compound file. The whole file is read into memory when it is opened
// and written back whole (a temporary beside it, created exclusively, renamed over it) when a
// modified storage is committed or, in direct mode, released; a transacted storage released
// without a commit leaves the file as it was. While open it holds the file under an
// open-file-description lock: STGM_SHARE_EXCLUSIVE takes a write lock, the other sharing
// modes a read lock, and an open that conflicts with a holder answers STG_E_ACCESSDENIED.
// Destroying it releases it.
class IStorage {
public:
    ~IStorage();
    IStorage(const IStorage&) = delete;
    IStorage& operator=(const IStorage&) = delete;

    // mode: access (STGM_READWRITE or STGM_WRITE), STGM_SHARE_EXCLUSIVE, optionally
    // STGM_CREATE to replace an existing stream (else STG_E_FILEALREADYEXISTS).
    [[nodiscard]] HRESULT CreateStream(std::string_view name, std::uint32_t mode,
                                       std::unique_ptr<IStream>& out);
    // STG_E_FILENOTFOUND when no stream has the name; STG_E_ACCESSDENIED when it is open
    // already or write access is asked of a storage opened for reading.
    [[nodiscard]] HRESULT OpenStream(std::string_view name, std::uint32_t mode,
                                     std::unique_ptr<IStream>& out);
    // STG_E_FILENOTFOUND when nothing has the name; STG_E_ACCESSDENIED for an open stream.
    [[nodiscard]] HRESULT DestroyElement(std::string_view name);
    // The root's elements in name order.
    [[nodiscard]] HRESULT EnumElements(std::vector<STATSTG>& out) const;
    // Writes the storage back to its file when it changed. On failure the file is as it was
    // and the storage keeps its changes.
    [[nodiscard]] HRESULT Commit(std::uint32_t flags);
    // Commits a direct-mode storage, then lets the file go; further calls answer
    // STG_E_REVERTED. Answers the commit's result.
    HRESULT Release();

private:
    friend HRESULT StgCreateDocfile(std::string_view path, std::uint32_t mode,
                                    std::unique_ptr<IStorage>& out);
    friend HRESULT StgOpenStorage(std::string_view path, std::uint32_t mode,
                                  std::unique_ptr<IStorage>& out);

    IStorage(std::string path, int fd, std::uint32_t mode, file_lock::Kind lock_type);
    [[nodiscard]] HRESULT write_back();
    // Lets the file go without writing anything back.
    void abandon();

    std::string path_; // the file written back to (a symbolic link resolved)
    int fd_;           // the open file that carries the lock; -1 once released
    std::uint32_t mode_;
    file_lock::Kind lock_type_;
    std::shared_ptr<Storage_State> state_;
};

// Creates a compound file at path and opens it. mode needs write access; STGM_CREATE replaces
// an existing file, STGM_CONVERT keeps its bytes in a stream "CONTENTS" (answering
// STG_S_CONVERTED), neither answers STG_E_FILEALREADYEXISTS when the file exists.
HRESULT StgCreateDocfile(std::string_view path, std::uint32_t mode, std::unique_ptr<IStorage>& out);
// Opens the compound file at path: STG_E_FILENOTFOUND when it is missing,
// STG_E_FILEALREADYEXISTS when it is no compound file, STG_E_DOCFILECORRUPT when it cannot be
// read as one, STG_E_ACCESSDENIED when the system or a conflicting holder refuses it.
HRESULT StgOpenStorage(std::string_view path, std::uint32_t mode, std::unique_ptr<IStorage>& out);
// S_OK when the file at path starts as a compound file, S_FALSE when not,
// STG_E_FILENOTFOUND when it is missing.
HRESULT StgIsStorageFile(std::string_view path);
