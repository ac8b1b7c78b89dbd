#pragma once

#include "model/Qx_Record_Fields.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

class Qx_Component;
class Qx_Time_Stamp;

// A component's fixed part described once: each class lists its own fields (offset, kind,
// how the component gives and takes the value) and names the layout of its base, so the
// record's write, read and size all come from the same rows. The kinds are those of
// Qx_Record_Fields.h; an i32 is stored as the u32 of its two's complement.
enum class Qx_Field_Kind : std::uint8_t { u32, i32, text, stamp };

struct Qx_Record_Field {
    std::size_t offset = 0;
    std::size_t width = 0;
    Qx_Field_Kind kind = Qx_Field_Kind::u32;
    // Whether the setter of the kind is set (a plain flag, which constant expressions can read).
    bool settable = false;
    // The accessors of the field's kind are set, the others null. A null setter marks a field
    // read elsewhere: the common part by check_record_header, a count of ids or a text length
    // by the variable part that holds what it counts.
    std::uint32_t (*get_u32)(const Qx_Component&) = nullptr;
    void (*set_u32)(Qx_Component&, std::uint32_t) = nullptr;
    std::string_view (*get_text)(const Qx_Component&) = nullptr;
    // The text read stops at its NUL, which lies inside the record: text.data() may be taken
    // as a C string.
    void (*set_text)(Qx_Component&, std::string_view) = nullptr;
    const Qx_Time_Stamp& (*get_stamp)(const Qx_Component&) = nullptr;
    void (*set_stamp)(Qx_Component&, const Qx_Time_Stamp&) = nullptr;
};

// One class's rows after those of its base (null for the common part, which starts at 0);
// end is the size of the whole fixed part.
struct Qx_Record_Layout {
    constexpr Qx_Record_Layout(const Qx_Record_Layout* base_layout,
                               std::span<const Qx_Record_Field> own_fields, std::size_t part_end)
        : base(base_layout), fields(own_fields), end(part_end) {
        for (const Qx_Record_Field& field : fields) {
            reads = reads || field.settable;
            reads_text = reads_text || (field.settable && field.kind == Qx_Field_Kind::text);
        }
    }

    const Qx_Record_Layout* base = nullptr;
    std::span<const Qx_Record_Field> fields;
    std::size_t end = 0;
    // Whether a read sets any of the own fields, any of them a text (which must hold its NUL).
    bool reads = false;
    bool reads_text = false;
};

namespace qx_record {

constexpr std::size_t width_of(Qx_Field_Kind kind, std::size_t text_width) {
    switch (kind) {
    case Qx_Field_Kind::u32:
    case Qx_Field_Kind::i32:
        return u32_size;
    case Qx_Field_Kind::stamp:
        return stamp_size;
    case Qx_Field_Kind::text:
        return text_width;
    }
    return 0;
}

// True when the fields follow one another from start to end in offset order, each as wide as
// its kind, with no gap and no overlap. Meant for static_assert beside every table.
constexpr bool packed(std::span<const Qx_Record_Field> fields, std::size_t start, std::size_t end) {
    std::size_t at = start;
    for (const Qx_Record_Field& field : fields) {
        if (field.offset != at || field.width == 0 ||
            field.width != width_of(field.kind, field.width)) {
            return false;
        }
        at += field.width;
    }
    return at == end;
}

// packed for a layout and every base below it, each starting where its base ends.
bool well_formed(const Qx_Record_Layout& layout);

// Writes every field of the layout and its bases into a record at least layout.end long.
void write_layout(std::span<std::uint8_t> record, const Qx_Component& component,
                  const Qx_Record_Layout& layout);
// Fills the component from the fields that have setters, bases first; false, with nothing
// set, when the record is shorter than the layout or a text lacks its NUL.
[[nodiscard]] bool read_layout(std::span<const std::uint8_t> record, Qx_Component& component,
                               const Qx_Record_Layout& layout);

namespace detail {

template <class C, auto Get> decltype(auto) get(const Qx_Component& component) {
    return std::invoke(Get, static_cast<const C&>(component));
}

// Set is a data member (assigned), a member function or a function taking (C&, value).
template <class C, auto Set, class V> void set(Qx_Component& component, V&& value) {
    C& self = static_cast<C&>(component);
    if constexpr (std::is_member_object_pointer_v<decltype(Set)>) {
        using T = std::remove_cvref_t<decltype(std::invoke(Set, self))>;
        std::invoke(Set, self) = static_cast<T>(std::forward<V>(value));
    } else {
        std::invoke(Set, self, std::forward<V>(value));
    }
}

} // namespace detail

// A 32-bit integer field. Get is a data member or a const member function of C; Set a data
// member, a member function or a function (C&, value), or nullptr when the field is read
// elsewhere. The kind follows the type Get answers (std::int32_t gives i32).
template <class C, auto Get, auto Set = Get> constexpr Qx_Record_Field number(std::size_t offset) {
    using T = std::remove_cvref_t<decltype(std::invoke(Get, std::declval<const C&>()))>;
    static_assert(std::is_integral_v<T> && sizeof(T) == u32_size);
    Qx_Record_Field field;
    field.offset = offset;
    field.width = u32_size;
    field.kind = std::is_signed_v<T> ? Qx_Field_Kind::i32 : Qx_Field_Kind::u32;
    field.get_u32 = [](const Qx_Component& c) {
        return static_cast<std::uint32_t>(detail::get<C, Get>(c));
    };
    if constexpr (!std::is_null_pointer_v<decltype(Set)>) {
        field.settable = true;
        field.set_u32 = [](Qx_Component& c, std::uint32_t value) {
            detail::set<C, Set>(c, static_cast<T>(value));
        };
    }
    return field;
}

// The number of ids an id array holds, written here and read with the ids.
template <class C, auto Ids> constexpr Qx_Record_Field count_of(std::size_t offset) {
    Qx_Record_Field field;
    field.offset = offset;
    field.width = u32_size;
    field.get_u32 = [](const Qx_Component& c) {
        return static_cast<std::uint32_t>(detail::get<C, Ids>(c).used());
    };
    return field;
}

// A NUL-terminated text in width bytes. Get answers something a std::string_view is made
// from; Set as for number: a std::string member is assigned, a setter taking a view is given
// the view, one taking const char* the text's characters.
template <class C, auto Get, auto Set = Get>
constexpr Qx_Record_Field text(std::size_t offset, std::size_t width) {
    Qx_Record_Field field;
    field.offset = offset;
    field.width = width;
    field.kind = Qx_Field_Kind::text;
    field.get_text = [](const Qx_Component& c) { return std::string_view(detail::get<C, Get>(c)); };
    if constexpr (!std::is_null_pointer_v<decltype(Set)>) {
        field.settable = true;
        field.set_text = [](Qx_Component& c, std::string_view value) {
            if constexpr (std::is_member_object_pointer_v<decltype(Set)>) {
                std::invoke(Set, static_cast<C&>(c)).assign(value);
            } else if constexpr (std::is_invocable_v<decltype(Set), C&, std::string_view>) {
                detail::set<C, Set>(c, value);
            } else {
                detail::set<C, Set>(c, value.data());
            }
        };
    }
    return field;
}

// A time stamp: Get a const member function answering a const Qx_Time_Stamp&, Set a member
// function taking one.
template <class C, auto Get, auto Set> constexpr Qx_Record_Field stamp(std::size_t offset) {
    Qx_Record_Field field;
    field.offset = offset;
    field.width = stamp_size;
    field.kind = Qx_Field_Kind::stamp;
    field.get_stamp = [](const Qx_Component& c) -> const Qx_Time_Stamp& {
        return detail::get<C, Get>(c);
    };
    field.settable = true;
    field.set_stamp = [](Qx_Component& c, const Qx_Time_Stamp& value) {
        detail::set<C, Set>(c, value);
    };
    return field;
}

} // namespace qx_record
