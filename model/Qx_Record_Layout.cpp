/*
 * Moves a component's whole fixed part to and from record bytes by walking the rows of its layout,
 * base layouts first. read_layout checks the record's size and its texts before set_fields touches
 * the component, so a refused record changes nothing. The walks themselves check no bounds and
 * rely on their two callers, read_layout and write_layout, for that. They also rely on rows that
 * stay within layout.end, which well_formed can confirm.
 */
#include "model/Qx_Record_Layout.h"

#include "model/Qx_Component.h"
#include "model/Qx_Time_Stamp.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace qx_record {

namespace {

// The walks below run once a record is known to hold the whole layout, so they encode and
// decode in place without checking each field again.
std::uint32_t decode_u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void encode_u32(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
    p[3] = static_cast<std::uint8_t>(value >> 24);
}

bool texts_hold(const std::uint8_t* record, const Qx_Record_Layout& layout) {
    // The base is asked before the flag below, because reads_text speaks for this layout's own
    // rows only.
    if (layout.base != nullptr && !texts_hold(record, *layout.base)) {
        return false;
    }
    if (!layout.reads_text) {
        return true;
    }
    for (const Qx_Record_Field& field : layout.fields) {
        // A text without a setter is not checked here: its missing NUL does not refuse the record,
        // as set_fields never reads it.
        if (field.settable && field.kind == Qx_Field_Kind::text &&
            std::memchr(record + field.offset, 0, field.width) == nullptr) {
            return false;
        }
    }
    return true;
}

void set_fields(const std::uint8_t* record, Qx_Component& component,
                const Qx_Record_Layout& layout) {
    if (layout.base != nullptr) {
        set_fields(record, component, *layout.base);
    }
    if (!layout.reads) {
        return;
    }
    for (const Qx_Record_Field& field : layout.fields) {
        if (!field.settable) {
            continue;
        }
        const std::uint8_t* at = record + field.offset;
        if (field.kind == Qx_Field_Kind::u32 || field.kind == Qx_Field_Kind::i32) {
            // A signed field gets the raw bits as well, and the row's own setter turns them back:
            // 0xFFFFFFFF arrives as -1.
            field.set_u32(component, decode_u32(at));
        } else if (field.kind == Qx_Field_Kind::text) {
            // strlen stops inside the field because texts_hold has already found a NUL within its
            // width.
            const auto* text = reinterpret_cast<const char*>(at);
            field.set_text(component, std::string_view(text, std::strlen(text)));
        } else {
            Qx_Time_Stamp::Fields parts{};
            for (std::size_t i = 0; i < parts.size(); ++i) {
                parts[i] = decode_u32(at + i * u32_size);
            }
            Qx_Time_Stamp stamp;
            stamp.set_fields(parts);
            field.set_stamp(component, stamp);
        }
    }
}

void put_fields(std::uint8_t* record, const Qx_Component& component,
                const Qx_Record_Layout& layout) {
    if (layout.base != nullptr) {
        put_fields(record, component, *layout.base);
    }
    // Rows without a setter are written too, so counts and other fields that are read elsewhere
    // still reach the record.
    for (const Qx_Record_Field& field : layout.fields) {
        std::uint8_t* at = record + field.offset;
        switch (field.kind) {
        case Qx_Field_Kind::u32:
        case Qx_Field_Kind::i32:
            encode_u32(at, field.get_u32(component));
            break;
        case Qx_Field_Kind::text: {
            const std::string_view text = field.get_text(component);
            // In a width of 51, a text of 10 characters is followed by 41 zeros, and one of 60 is
            // cut to 50 and one zero. There is thus always the NUL that texts_hold asks for on
            // reading, and no old buffer bytes remain.
            const std::size_t kept = std::min(text.size(), field.width - 1);
            std::memcpy(at, text.data(), kept);
            std::memset(at + kept, 0, field.width - kept);
            break;
        }
        case Qx_Field_Kind::stamp: {
            const Qx_Time_Stamp::Fields parts = field.get_stamp(component).get_fields();
            for (std::size_t i = 0; i < parts.size(); ++i) {
                encode_u32(at + i * u32_size, parts[i]);
            }
            break;
        }
        }
    }
}

} // namespace

bool well_formed(const Qx_Record_Layout& layout) {
    // The first own row must begin exactly where the base ends: over a base that ends at 63, it
    // has to lie at offset 63.
    const std::size_t start = layout.base == nullptr ? 0 : layout.base->end;
    if (layout.base != nullptr && !well_formed(*layout.base)) {
        return false;
    }
    return packed(layout.fields, start, layout.end);
}

void write_layout(std::span<std::uint8_t> record, const Qx_Component& component,
                  const Qx_Record_Layout& layout) {
    // The walk writes every row without a further look at the size, so the buffer must hold the
    // full fixed part, 126 bytes for a property use.
    assert(record.size() >= layout.end);
    put_fields(record.data(), component, layout);
}

bool read_layout(std::span<const std::uint8_t> record, Qx_Component& component,
                 const Qx_Record_Layout& layout) {
    // The size test must come first, since texts_hold searches each field's full width and would
    // otherwise read past a short record.
    if (record.size() < layout.end || !texts_hold(record.data(), layout)) {
        return false;
    }
    set_fields(record.data(), component, layout);
    return true;
}

} // namespace qx_record
