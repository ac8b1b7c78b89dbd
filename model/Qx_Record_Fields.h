#pragma once

#include "model/Qx_Time_Stamp.h"
#include "model/W_TArray.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The field kinds of the project file's records, read and written in one place. Integers are
// little-endian u32; texts are NUL-terminated inside a fixed width; a stamp is six u32; an id
// array is a count kept in the fixed part and that many u32 in the variable tail.
//
// Writers work on a buffer the caller sized from the record's own sizes: an offset past it is
// a programmer error (asserted). Readers work on bytes from a file: each one checks its field
// against what remains and answers false (or -1) instead of reading past the record; a text
// without its NUL inside the width is refused too. The caller answers 13 for any refusal.
namespace qx_record {

inline constexpr std::size_t u32_size = 4;
inline constexpr std::size_t stamp_size = Qx_Time_Stamp::field_count * u32_size;
inline constexpr std::size_t short_text_width = 51;
inline constexpr std::size_t long_text_width = 256;

void put_u32(std::span<std::uint8_t> record, std::size_t offset, std::uint32_t value);
// Writes at most width - 1 characters of text and a NUL, and zeroes the rest of the width.
void put_text(std::span<std::uint8_t> record, std::size_t offset, std::size_t width,
              std::string_view text);
void put_stamp(std::span<std::uint8_t> record, std::size_t offset, const Qx_Time_Stamp& stamp);
// Writes the used slots of ids at position; answers the position after them.
std::size_t put_ids(std::span<std::uint8_t> record, std::size_t position, const Id_Array& ids);

// Inline: records are read field by field, many thousand a document.
[[nodiscard]] inline bool get_u32(std::span<const std::uint8_t> record, std::size_t offset,
                                  std::uint32_t& out) {
    if (offset > record.size() || record.size() - offset < u32_size) {
        return false;
    }
    const std::uint8_t* p = record.data() + offset;
    out = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return true;
}
[[nodiscard]] bool get_text(std::span<const std::uint8_t> record, std::size_t offset,
                            std::size_t width, std::string& out);
// As get_text, the characters left in the record (valid while the record is).
[[nodiscard]] bool get_text_view(std::span<const std::uint8_t> record, std::size_t offset,
                                 std::size_t width, std::string_view& out);
[[nodiscard]] bool get_stamp(std::span<const std::uint8_t> record, std::size_t offset,
                             Qx_Time_Stamp& out);
// Appends count ids read at position to ids; answers the position after them, or -1 (nothing
// added) when fewer than count ids remain in the record. Inline for the empty list, which most
// of a record's id lists are: it reads and allocates nothing.
[[nodiscard]] inline long get_ids(std::span<const std::uint8_t> record, std::size_t position,
                                  std::uint32_t count, Id_Array& ids) {
    if (count == 0) {
        return position > record.size() ? -1 : static_cast<long>(position);
    }
    return read_id_array(ids, record, position, count);
}
// A NUL-terminated text of any length starting at offset (the glossary's text); false when
// the record ends before the NUL.
[[nodiscard]] bool get_open_text(std::span<const std::uint8_t> record, std::size_t offset,
                                 std::string& out);

} // namespace qx_record
