#pragma once

#include "platform/storage/Stg_Codes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Storage_Element;
struct Storage_State;

// A stream of a compound file opened through its IStorage. It works on the storage's copy in
// memory: writes reach the file when the storage is committed or, in direct mode, released.
// Once its storage is released every call answers STG_E_REVERTED. Destroying it closes it.
class IStream {
public:
    IStream(std::shared_ptr<Storage_State> state, std::shared_ptr<Storage_Element> element,
            std::string name, bool writable);
    ~IStream();
    IStream(const IStream&) = delete;
    IStream& operator=(const IStream&) = delete;

    // Reads up to buffer.size() bytes from the seek position; fewer at the end (S_OK).
    [[nodiscard]] HRESULT Read(std::span<std::uint8_t> buffer, std::size_t& bytes_read);
    // Writes at the seek position, growing the stream (zero-filled) as needed.
    // STG_E_ACCESSDENIED when opened for reading only; STG_E_MEDIUMFULL past the format's size.
    [[nodiscard]] HRESULT Write(std::span<const std::uint8_t> data, std::size_t& bytes_written);
    // origin is STREAM_SEEK_SET, _CUR or _END; a position before the start answers
    // STG_E_INVALIDFUNCTION and leaves the position.
    [[nodiscard]] HRESULT Seek(std::int64_t move, std::uint32_t origin,
                               std::uint64_t& new_position);
    // Cuts or grows (zero-filled) the stream to size bytes; the seek position stays.
    [[nodiscard]] HRESULT SetSize(std::uint64_t size);
    // Type STGTY_STREAM, the size, and the name unless flags hold STATFLAG_NONAME.
    [[nodiscard]] HRESULT Stat(STATSTG& out, std::uint32_t flags) const;

private:
    std::shared_ptr<Storage_State> state_;
    std::shared_ptr<Storage_Element> element_;
    std::string name_;
    bool writable_;
    std::uint64_t position_ = 0;
};
