/*
 * Reads and writes a stream's bytes in the element held in memory, at a seek position that belongs
 * to this object alone. The element and the storage's state are held through shared pointers, so
 * they stay valid however long the stream lives. Each call checks the state's reverted flag before
 * it touches the bytes; a successful Write or a real change of size sets the dirty flag. The
 * position may stand past the end: Read then yields nothing and Write fills the gap with zeros.
 */
#include "platform/storage/IStream.h"

#include "platform/storage/Storage_Element.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The largest stream the stand-in keeps; the format's sector chains address no more.
constexpr std::uint64_t max_stream_size = 0x7FFFFFFF;

} // namespace

IStream::IStream(std::shared_ptr<Storage_State> state, std::shared_ptr<Storage_Element> element,
                 std::string name, bool writable)
    : state_(std::move(state)), element_(std::move(element)), name_(std::move(name)),
      writable_(writable) {
    // The parameter is empty after the move, so the flag is set through the member; it stays set
    // until the destructor clears it.
    element_->stream_open = true;
}

IStream::~IStream() {
    element_->stream_open = false;
}

HRESULT IStream::Read(std::span<std::uint8_t> buffer, std::size_t& bytes_read) {
    bytes_read = 0;
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    const auto& bytes = element_->bytes;
    if (position_ >= bytes.size()) {
        return S_OK;
    }
    const std::size_t available = bytes.size() - static_cast<std::size_t>(position_);
    bytes_read = std::min(available, buffer.size());
    std::memcpy(buffer.data(), bytes.data() + position_, bytes_read);
    position_ += bytes_read;
    return S_OK;
}

HRESULT IStream::Write(std::span<const std::uint8_t> data, std::size_t& bytes_written) {
    bytes_written = 0;
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    if (!writable_) {
        return STG_E_ACCESSDENIED;
    }
    // The data's size is tested first so that the subtraction cannot wrap below zero, and the sum
    // of position and size is formed only once it is known to fit.
    if (data.size() > max_stream_size || position_ > max_stream_size - data.size()) {
        return STG_E_MEDIUMFULL;
    }
    auto& bytes = element_->bytes;
    const std::size_t end = static_cast<std::size_t>(position_) + data.size();
    if (end > bytes.size()) {
        // With 6 bytes held and the position at 10, writing 4 bytes grows the stream to 14, and
        // bytes 6 to 9 become zero.
        bytes.resize(end);
    }
    std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = end;
    bytes_written = data.size();
    state_->dirty = true;
    return S_OK;
}

// From the end of 100 bytes a move of -30 gives 70, while -101 would give -1 and is refused. A
// position past the end is accepted without growing the stream. new_position is set only on
// success.
HRESULT IStream::Seek(std::int64_t move, std::uint32_t origin, std::uint64_t& new_position) {
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    std::int64_t base = 0;
    switch (origin) {
    case STREAM_SEEK_SET:
        break;
    case STREAM_SEEK_CUR:
        base = static_cast<std::int64_t>(position_);
        break;
    case STREAM_SEEK_END:
        base = static_cast<std::int64_t>(element_->bytes.size());
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    // Both terms are at most max_stream_size away from 0 on the checked side.
    if ((move < 0 && base + move < 0) ||
        (move > 0 && static_cast<std::uint64_t>(move) > max_stream_size)) {
        return STG_E_INVALIDFUNCTION;
    }
    position_ = static_cast<std::uint64_t>(base + move);
    new_position = position_;
    return S_OK;
}

HRESULT IStream::SetSize(std::uint64_t size) {
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    if (!writable_) {
        return STG_E_ACCESSDENIED;
    }
    if (size > max_stream_size) {
        return STG_E_MEDIUMFULL;
    }
    if (size != element_->bytes.size()) {
        element_->bytes.resize(static_cast<std::size_t>(size));
        state_->dirty = true;
    }
    return S_OK;
}

HRESULT IStream::Stat(STATSTG& out, std::uint32_t flags) const {
    if (state_->reverted) {
        return STG_E_REVERTED;
    }
    out = STATSTG{};
    out.type = STGTY_STREAM;
    out.cbSize = element_->bytes.size();
    if ((flags & STATFLAG_NONAME) == 0) {
        out.name = name_;
    }
    return S_OK;
}
