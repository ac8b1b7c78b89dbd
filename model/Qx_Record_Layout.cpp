#include "model/Qx_Record_Layout.h"

#include "model/Qx_Component.h"
#include "model/Qx_Time_Stamp.h"

#include <cassert>
#include <cstring>

namespace qx_record {

namespace {

bool texts_hold(std::span<const std::uint8_t> record, const Qx_Record_Layout& layout) {
    if (layout.base != nullptr && !texts_hold(record, *layout.base)) {
        return false;
    }
    for (const Qx_Record_Field& field : layout.fields) {
        if (field.kind == Qx_Field_Kind::text && field.set_text != nullptr &&
            std::memchr(record.data() + field.offset, 0, field.width) == nullptr) {
            return false;
        }
    }
    return true;
}

// Every field is known to lie inside the record and every settable text to hold its NUL.
void set_fields(std::span<const std::uint8_t> record, Qx_Component& component,
                const Qx_Record_Layout& layout) {
    if (layout.base != nullptr) {
        set_fields(record, component, *layout.base);
    }
    for (const Qx_Record_Field& field : layout.fields) {
        bool ok = true;
        switch (field.kind) {
        case Qx_Field_Kind::u32:
        case Qx_Field_Kind::i32:
            if (field.set_u32 != nullptr) {
                std::uint32_t value = 0;
                ok = get_u32(record, field.offset, value);
                field.set_u32(component, value);
            }
            break;
        case Qx_Field_Kind::text:
            if (field.set_text != nullptr) {
                std::string value;
                ok = get_text(record, field.offset, field.width, value);
                field.set_text(component, std::move(value));
            }
            break;
        case Qx_Field_Kind::stamp:
            if (field.set_stamp != nullptr) {
                Qx_Time_Stamp value;
                ok = get_stamp(record, field.offset, value);
                field.set_stamp(component, value);
            }
            break;
        }
        assert(ok);
        (void)ok;
    }
}

} // namespace

bool well_formed(const Qx_Record_Layout& layout) {
    const std::size_t start = layout.base == nullptr ? 0 : layout.base->end;
    if (layout.base != nullptr && !well_formed(*layout.base)) {
        return false;
    }
    return packed(layout.fields, start, layout.end);
}

void write_layout(std::span<std::uint8_t> record, const Qx_Component& component,
                  const Qx_Record_Layout& layout) {
    assert(record.size() >= layout.end);
    if (layout.base != nullptr) {
        write_layout(record, component, *layout.base);
    }
    for (const Qx_Record_Field& field : layout.fields) {
        switch (field.kind) {
        case Qx_Field_Kind::u32:
        case Qx_Field_Kind::i32:
            put_u32(record, field.offset, field.get_u32(component));
            break;
        case Qx_Field_Kind::text:
            put_text(record, field.offset, field.width, field.get_text(component));
            break;
        case Qx_Field_Kind::stamp:
            put_stamp(record, field.offset, field.get_stamp(component));
            break;
        }
    }
}

bool read_layout(std::span<const std::uint8_t> record, Qx_Component& component,
                 const Qx_Record_Layout& layout) {
    if (record.size() < layout.end || !texts_hold(record, layout)) {
        return false;
    }
    set_fields(record, component, layout);
    return true;
}

} // namespace qx_record
