/*
 * Copies id arrays out of and into record bytes, checking that the whole run fits before the first
 * id moves and shifting byte by byte, so host byte order and alignment do not matter.
 */
#include "model/W_TArray.h"

namespace {

constexpr std::size_t id_bytes = 4;

} // namespace

long read_id_array(Id_Array& array, std::span<const std::uint8_t> record, std::size_t position,
                   std::uint32_t count) {
    // Dividing the bytes left avoids overflow in count * id_bytes: 10 bytes from position 3 leave
    // 7, room for one id, so a count of 2 fails.
    if (position > record.size() || (record.size() - position) / id_bytes < count) {
        return -1;
    }
    const std::uint8_t* p = record.data() + position;
    for (std::uint32_t i = 0; i < count; ++i, p += id_bytes) {
        const std::uint32_t id =
            static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        // An id equal to the array's empty value leaves the used count alone, so the next id takes
        // its slot.
        array.add(id);
    }
    return static_cast<long>(position + count * id_bytes);
}

long write_id_array(const Id_Array& array, std::span<std::uint8_t> record, std::size_t position) {
    // Counts values, not slots: with a hole, the last value would be left out.
    const auto count = static_cast<std::size_t>(array.used());
    if (position > record.size() || (record.size() - position) / id_bytes < count) {
        return -1;
    }
    std::uint8_t* p = record.data() + position;
    for (std::size_t i = 0; i < count; ++i, p += id_bytes) {
        const std::uint32_t id = array.item_at(static_cast<int>(i));
        p[0] = static_cast<std::uint8_t>(id);
        p[1] = static_cast<std::uint8_t>(id >> 8);
        p[2] = static_cast<std::uint8_t>(id >> 16);
        p[3] = static_cast<std::uint8_t>(id >> 24);
    }
    return static_cast<long>(position + count * id_bytes);
}
