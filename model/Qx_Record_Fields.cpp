/*
 * Reads and writes one field at a time at an offset the caller gives. Text reads all end in
 * get_text_view, the one place that looks for the NUL, and stamps are handled as a run of u32
 * values. A refused read leaves its output argument as it was, so callers must test the answer
 * before using the value.
 */
#include "model/Qx_Record_Fields.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace qx_record {

namespace {

// Subtracts instead of adding offset and width, as that sum could wrap round. With size 126 and
// width 4, offset 122 leaves 4 and fits, while 123 leaves 3 and does not.
bool fits(std::size_t size, std::size_t offset, std::size_t width) {
    return offset <= size && size - offset >= width;
}

std::uint32_t decode_u32(const std::uint8_t* p) {
    // Each byte is widened before its shift, or a high last byte would be shifted into the sign
    // bit of an int. The bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

void put_u32(std::span<std::uint8_t> record, std::size_t offset, std::uint32_t value) {
    assert(fits(record.size(), offset, u32_size));
    std::uint8_t* p = record.data() + offset;
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
    p[3] = static_cast<std::uint8_t>(value >> 24);
}

void put_text(std::span<std::uint8_t> record, std::size_t offset, std::size_t width,
              std::string_view text) {
    assert(width > 0 && fits(record.size(), offset, width));
    std::uint8_t* p = record.data() + offset;
    // One byte is held back for the NUL: a width of 51 keeps 50 characters, and a longer text is
    // cut without notice.
    const std::size_t kept = std::min(text.size(), width - 1);
    std::memset(p, 0, width);
    std::memcpy(p, text.data(), kept);
}

void put_stamp(std::span<std::uint8_t> record, std::size_t offset, const Qx_Time_Stamp& stamp) {
    const Qx_Time_Stamp::Fields fields = stamp.get_fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        put_u32(record, offset + i * u32_size, fields[i]);
    }
}

std::size_t put_ids(std::span<std::uint8_t> record, std::size_t position, const Id_Array& ids) {
    const long end = write_id_array(ids, record, position);
    // A negative end would become a huge position in the cast below.
    assert(end >= 0);
    return static_cast<std::size_t>(end);
}

bool get_text(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width,
              std::string& out) {
    std::string_view text;
    if (!get_text_view(record, offset, width, text)) {
        return false;
    }
    out.assign(text);
    return true;
}

bool get_text_view(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width,
                   std::string_view& out) {
    if (!fits(record.size(), offset, width)) {
        return false;
    }
    const auto* begin = reinterpret_cast<const char*>(record.data() + offset);
    // The search is limited to width, so a text without its NUL never runs on into the next field.
    const void* nul = std::memchr(begin, 0, width);
    if (nul == nullptr) {
        return false;
    }
    out = std::string_view(begin, static_cast<std::size_t>(static_cast<const char*>(nul) - begin));
    return true;
}

bool get_stamp(std::span<const std::uint8_t> record, std::size_t offset, Qx_Time_Stamp& out) {
    // One check covers the whole stamp, which lets the loop decode its parts unchecked.
    if (!fits(record.size(), offset, stamp_size)) {
        return false;
    }
    Qx_Time_Stamp::Fields fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = decode_u32(record.data() + offset + i * u32_size);
    }
    out.set_fields(fields);
    return true;
}

bool get_open_text(std::span<const std::uint8_t> record, std::size_t offset, std::string& out) {
    // Keeps the subtraction below from wrapping. An offset right at the end is refused too, since
    // no byte is left for the NUL.
    if (offset >= record.size()) {
        return false;
    }
    return get_text(record, offset, record.size() - offset, out);
}

} // namespace qx_record
